// The two pictures of the window, named apart from the services so that script steps can
// name them too.
#pragma once

namespace ralvo {

enum PictureId : int { kBasePic = 0, kNextPic = 1 };

}  // namespace ralvo

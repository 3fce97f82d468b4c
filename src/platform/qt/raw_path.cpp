#include "platform/qt/raw_path.h"

#include <fcntl.h>
#include <unistd.h>

namespace ralvo {

RawPath::RawPath(const std::string& path) : forQt_(QString::fromStdString(path)) {
    if (forQt_.toStdString() == path) return;
    // O_PATH: nothing is read through the descriptor, and a FIFO does not block the open.
    fd_ = ::open(path.c_str(), O_PATH | O_CLOEXEC);
    if (fd_ >= 0) forQt_ = QStringLiteral("/proc/self/fd/%1").arg(fd_);
}

RawPath::~RawPath() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace ralvo

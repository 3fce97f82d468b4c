// The platform layer alone: what scripts and the window build from the menu tree.
#include <gtest/gtest.h>

#include "platform/menus.h"

namespace ralvo {

TEST(PlatformLayer, EveryMenuItemIsFoundByItsScriptName) {
    for (const MenuItemDef& item : MenuTree()) {
        const size_t open = item.name.find('(');
        const int id = open == std::string::npos
                           ? MenuIdFromName(item.name)
                           : MenuIdFromName(item.name.substr(0, open), std::stoi(item.name.substr(open + 1)));
        EXPECT_EQ(id, item.id) << item.name;
        EXPECT_EQ(MenuScriptName(item.id), item.name);
    }
    EXPECT_EQ(MenuIdFromName("MenuNothing"), -1);
}

}  // namespace ralvo

#pragma once
// MenuWindow: which window of the menu scene is open. One byte, stored in no save.

#include "platform/core/EnumNames.h"

#include <cstdint>

namespace Crashmoor {

enum class MenuWindow : uint8_t { Inactive = 0, Main = 1, Hangar = 2, LeaguesList = 3 };

template <>
struct EnumNames<MenuWindow> {
    static constexpr std::pair<MenuWindow, std::string_view> entries[] = {{MenuWindow::Inactive, "Inactive"},
                                                                          {MenuWindow::Main, "Main"},
                                                                          {MenuWindow::Hangar, "Hangar"},
                                                                          {MenuWindow::LeaguesList, "LeaguesList"}};
};

} // namespace Crashmoor

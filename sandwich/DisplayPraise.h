#pragma once
// A praise label that shows a random line of `messages` each time it appears.
#include <string>
#include <vector>

#include "core/Game.h"

class DisplayPraise : public core::Component {
public:
    std::vector<std::string> messages;
    core::Ref<core::UIText> levelDisplayText;

    void onEnabled() override;

    static void describe(core::TypeBuilder<DisplayPraise>& t);
};

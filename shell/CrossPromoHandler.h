#pragma once
// The cross-promotion element: shown while "RemoveAds" is 0 or less, hidden
// once it is greater; its control opens a link to the promoted app.
#include <string>

#include "core/Game.h"

class CrossPromoHandler : public core::Component {
public:
    void onFrame() override;
    void OpenURL(const std::string& url);
    static void describe(core::TypeBuilder<CrossPromoHandler>& t);
};

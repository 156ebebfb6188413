#pragma once
// A text label drawn inside its UIRect by the front end.
#include <string>

#include "core/Component.h"
#include "core/Describe.h"

namespace core {

enum class TextAlignment { Left, Center, Right };

class UIText : public Component {
public:
    int fontSize = 36;  // reference pixels
    Color color{1, 1, 1, 1};
    TextAlignment alignment = TextAlignment::Center;
    // Reference pixels of a ring around the glyphs in `outlineColor`; 0: none.
    float outline = 0;
    Color outlineColor{0, 0, 0, 1};
    // Reference pixels a dark copy lies right and down of the glyphs; 0,0: none.
    Vec2 shadow{0, 0};
    // Told to a screen reader when it shows and when its words change
    // (core/UIAnnouncer.h): the screen's title, level, result and reward.
    bool announce = false;

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

protected:
    void onEnabled() override;
    void onDisabled() override;

public:
    static void describe(TypeBuilder<UIText>& t);

private:
    std::string text_;
};

}  // namespace core

SNACKBOX_ENUM(core::TextAlignment, {core::TextAlignment::Left, "left"}, {core::TextAlignment::Center, "center"},
              {core::TextAlignment::Right, "right"});

#pragma once
// What the screen says that matters, as words for a screen reader: a UI text
// marked `announce` is told once when it shows and again when its words
// change. The texts that came up in one frame make one message, in the order
// they showed, handed at the frame's end to the front end's listener (the
// web page's live region); without one it is kept, not sent.
#include <functional>
#include <string>
#include <vector>

#include "core/Engine.h"

namespace core {

class UIText;

class UIAnnouncer : public Subsystem {
public:
    using Listener = std::function<void(const std::string&)>;

    void setListener(Listener listener) { listener_ = std::move(listener); }
    // The latest message, empty before the first.
    const std::string& lastMessage() const { return last_; }

    // A marked text showed (its Enabled hook) or went away (Disabled).
    void watch(UIText& text);
    void unwatch(const UIText& text);

    void endFrame() override;
    void componentDestroyed(Component& c) override;

private:
    struct Watched {
        UIText* text;
        std::string said;
        bool fresh;
    };
    std::vector<Watched> watched_;
    std::string message_;  // reused from frame to frame
    std::string last_;
    Listener listener_;
};

}  // namespace core

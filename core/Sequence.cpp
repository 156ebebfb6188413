/*
 * Records in a suspending coroutine's promise the game time and frame from which it may resume.
 */
#include "core/Sequence.h"

#include "core/Engine.h"

namespace core {

void WaitSeconds::await_suspend(Sequence::Handle h) const noexcept {
    auto& e = Engine::current();
    h.promise().resumeAtTime = e.gameTime() + seconds;
    // Even a zero wait lasts until the next frame.
    h.promise().resumeAtFrame = e.time().frameCount + 1;
}

void WaitFrame::await_suspend(Sequence::Handle h) const noexcept {
    auto& e = Engine::current();
    h.promise().resumeAtTime = 0;
    h.promise().resumeAtFrame = e.time().frameCount + 1;
}

}  // namespace core

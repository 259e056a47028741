#pragma once

// Adopted by a presenting widget that wants to know when the bottom
// animator has finished dismissing a card it presented (for example to go
// on to the card it queued meanwhile).
class TransitionAnimatorNotifiable {
public:
    virtual ~TransitionAnimatorNotifiable() = default;
    virtual void animatorDidFinishDismissal() = 0;
};

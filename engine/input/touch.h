#pragma once
// One finger on the screen, in design points (768 x 1024, y up).
#include "engine/base/ref.h"
#include "engine/base/types.h"

namespace ww {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Touch : public Ref {
public:
    Touch() = default;
    int getID() const { return _id; }
    Vec2 getLocation() const { return _point; }
    Vec2 getPreviousLocation() const { return _prevPoint; }
    Vec2 getStartLocation() const { return _startPoint; }
    Vec2 getDelta() const { return _point - _prevPoint; }

    // Used by the dispatcher.
    void setTouchInfo(int id, Vec2 point, bool start);

private:
    int _id = 0;
    Vec2 _point, _prevPoint, _startPoint;
};

}  // namespace ww

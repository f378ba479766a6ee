#pragma once
// A bar-type progress node: shows the part of a sprite's image that the
// percentage, the midpoint and the change rate select.
//   alpha = percentage / 100
//   half  = ((1 - rate.x) + alpha * rate.x, (1 - rate.y) + alpha * rate.y) / 2
//   shown = [midpoint - half, midpoint + half], slid back inside [0, 1] x [0, 1]
// so midpoint (0, y) with rate (1, 0) fills from the left edge, midpoint
// (x, 0) with rate (0, 1) from the bottom.
#include "engine/scene/sprite.h"

namespace ww {

class ProgressBar : public Node {
public:
    enum class Type { BAR };
    static ProgressBar* create(Sprite* sprite);
    ProgressBar();
    ~ProgressBar() override;
    bool init(Sprite* sprite);
    const char* typeName() const override { return "ProgressBar"; }
    std::string dumpFile() const override;
    void dumpExtra(nlohmann::json& out) const override;  // "percent"

    void setType(Type type) { _type = type; }
    Type getType() const { return _type; }
    void setMidpoint(const Vec2& midpoint) { _midpoint = midpoint; }
    const Vec2& getMidpoint() const { return _midpoint; }
    void setBarChangeRate(const Vec2& rate) { _barChangeRate = rate; }
    const Vec2& getBarChangeRate() const { return _barChangeRate; }
    // 0..100 (clamped).
    void setPercentage(float percentage);
    float getPercentage() const { return _percentage; }
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return _sprite; }
    void setReverseDirection(bool reverse) { _reverse = reverse; }
    bool isReverseDirection() const { return _reverse; }

    // Shown part of the image, normalised ((0, 0) lower-left, (1, 1) upper-right).
    Rect shownFraction() const;

    void setColor(const Color3B& color) override;
    void setOpacity(uint8_t opacity) override;
    void draw(Renderer& renderer, const AffineTransform& world) override;

private:
    Sprite* _sprite = nullptr;  // retained, not a child
    Type _type = Type::BAR;
    Vec2 _midpoint{0.5f, 0.5f};
    Vec2 _barChangeRate{1, 1};
    float _percentage = 0;
    bool _reverse = false;
};

}  // namespace ww

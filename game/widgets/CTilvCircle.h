#pragma once

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Node.h"
#include "game/widgets/kArrowDirection.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

// The one round building block of every screen: enemies, keys, menu items,
// title letters, text blocks, panels and stars. It holds at most one glowing
// disc plus a few decorations found by fixed child tags, and a fixed repertoire
// of animations found by fixed action tags (other classes look both up).
//
// It has no state machine: its state is its children and its tagged actions.
// Every operation that needs the disc does nothing (isHit: false) without one.
class CTilvCircle : public eng::Node {
public:
    // Child tags.
    static constexpr int kTagCurrentChoice = 602;  // the pulsing choice ring
    static constexpr int kTagMenuArrow = 603;      // the bobbing pointer
    static constexpr int kTagSubLabel = 606;       // the caption below the disc
    static constexpr int kTagSprite = 607;         // the disc
    static constexpr int kTagChildSprite = 608;    // the icon on the disc
    static constexpr int kTagButtonLabel = 609;    // the main label
    static constexpr int kTagLockon = 700;         // the pulsing lock-on ring

    // Action tags.
    static constexpr int kActionTagSlide = 20;      // on the circle
    static constexpr int kActionTagMove = 100;      // the approach, a speed wrapper
    static constexpr int kActionTagFade = 101;      // on the disc
    static constexpr int kActionTagBreak = 102;     // on the circle
    static constexpr int kActionTagAttack = 103;    // on the circle
    static constexpr int kActionTagTapShake = 104;  // inside the tap animation
    static constexpr int kActionTagTap = 105;       // on the circle
    static constexpr int kActionTagChoice = 106;    // on the disc

    static constexpr const char* kDiscImage = "light_circle00.png";
    static constexpr const char* kDiscImageVariant = "light_circle01.png";
    static constexpr const char* kLockImage = "icon_private.png";
    static constexpr const char* kNewBadgeImage = "icon_new-badge.png";
    static constexpr const char* kArrowImage = "icon_arrow-135.png";
    static constexpr const char* kShainParticle = "circle_shain.plist";
    static constexpr const char* kQuestionFont = "kx000.fnt";
    static constexpr const char* kMenuFont = "kx000_menu.fnt";
    static constexpr const char* kSystemFont = "System";

    // What every circle asks of the game around it; the session manager fills it in at start.
    // Left empty (a widget on its own, as in its tests) a circle behaves as outside a tutorial.
    struct Hooks {
        std::function<bool()> tutorialRunning;
    };
    static Hooks& hooks();

    // A new circle at `position`, every field at its default, no children, not added.
    static CTilvCircle* create(const eng::Vec2& position);
    // The same initialisation on a constructed object (subclasses call it).
    bool initParam(const eng::Vec2& position);

    // --- disc and decorations ---
    // The disc: at (0, 0), scale `scale`, tag 607.
    eng::Sprite* setSprite(const std::string& image, float scale);
    // One of the two glowing discs, drawn additively; sets discVariant.
    void setSprite(bool variant, float scale);
    // A file name given as a literal would otherwise take the bool form above.
    eng::Sprite* setSprite(const char* image, float scale) {
        return setSprite(std::string(image), scale);
    }
    eng::Sprite* getSprite() const;
    // The icon on the disc, anchored at its centre, tag 608.
    eng::Sprite* setChildSprite(const std::string& image, const eng::Vec2& position, float scale);
    eng::Sprite* setChildSprite(const std::string& image);
    eng::Sprite* setLockSprite();
    eng::Sprite* setNewBadgeSprite();
    // A shine centred on the circle, drawn above the disc.
    void setShain();

    // --- labels ---
    // The caption below the disc; invisible until fadeInSubLabel. Adds nothing
    // when the label cannot be made.
    void setSubLabel(const std::string& text, float scale, float width, float height,
                     float fontSize);
    eng::Label* getSubLabel() const;
    void fadeInSubLabel(float delay);
    void fadeOutSubLabel(float delay);
    // A key's digit, white and raised, larger with the number size-up setting.
    void setPushButtonLabel(int number, float anchorX, float anchorY);
    void setPushButtonLabel(int number, float scale, const eng::Color3B& colour, float anchorX,
                            float anchorY, bool raised);
    eng::Label* getButtonLabel() const;
    // "row-column" of a stage index in the practice grid, both from 1.
    static std::string stageName(int stageIndex);
    void setStageNameLabel(int stageIndex, float scale, const eng::Color3B& colour);
    void setEnemyLabel(const std::string& text, const eng::Color3B& colour);
    // Top-left corner on the circle's centre; makes the circle untappable.
    eng::Label* setMenuLabel(const std::string& text, float scale, bool menuFont);

    // --- node overrides ---
    using eng::Node::setScale;
    // Scales uniformly and remembers the scale as baseScale.
    void setScale(float scale) override;
    // Shows or hides only the disc and the main label, through their opacity;
    // the node itself stays visible, hit-testable and animating.
    void setVisible(bool visible) override;

    // A box of the disc's unscaled content size times `factor`, centred on the
    // circle's position, contains `point` (edges inside).
    bool isHit(const eng::Vec2& point, float factor) const;

    // --- animations ---
    void setFadeAction(int opacityA, int opacityB);
    void stopFadeAction();
    // Shatters `delay` seconds from now, handing `score` to the shattered hook when it is at
    // least 1, and removes itself a second later.
    void setBreakAction(float delay, int score);
    void callbackActionBreakHit(eng::Node* sender, int score);
    // After `delay` the approach resumes faster with a flash (the caller ends the combo).
    void setAttackAction(float delay);
    void callbackActionAttackResume(eng::Node* node, void* data);
    // The refusal flash on any node, with the mistake sound.
    static void entryAttackResume(eng::Node* node);
    // Moves to `target` in `duration` at speed factor `speed`, fades out and, when asked,
    // removes itself (a tutorial keeps its enemy, faded, on screen).
    void setMoveAction(const eng::Vec2& target, float speed, float duration, bool removeAtEnd);
    // Re-times a running approach; 0 freezes it.
    void setMoveSpeedAction(float speed);
    // The bouncing vertical slide from startY to targetY; nothing while slideLocked.
    void setSlideAction(float startY, float targetY, float delay, bool playSe, bool removeSelf);
    // data carries a sound index; negative means silent.
    void callbackActionPlaySe(eng::Node* sender, void* data);
    // Drops in from above onto the current position; returns that position.
    eng::Vec2 setSlideInAction(float delay, float extraHeight);
    eng::Vec2 setSlideInAction(float delay);
    // Falls out below the bottom edge; returns (x, the target y).
    eng::Vec2 setSlideOutAction(float delay, bool removeSelf);
    // After `delay`, an attention shake every `interval` seconds, forever.
    void setMoveHighlightAction(float delay, float interval);
    // An imploding copy of the disc beside it.
    void actionTargetEffect();
    // The reaction of a tapped circle: swell, shrink back, shake.
    void actionTapNumberButton(bool restoreAfterShake, bool flash);
    void setMenuCurrentChoice(const std::string& image, float scaleA, float scaleB);
    void stopCurrentChoice();
    // A tinted sprite beating between scale x scaleA and scale x scaleB.
    eng::Sprite* setHeartBeat(const std::string& image, const eng::Color3B& colour, int tag,
                              float scale, float scaleA, float scaleB);
    void setMenuArrow();
    void setMenuArrow(const std::string& image, kArrowDirection direction);
    // The bobbing pointer on any node.
    static void setMenuArrow(eng::Node* parent, const std::string& image,
                             kArrowDirection direction);
    void stopMenuArrow();
    void setLockonAction(const std::string& image);
    void stopLockonAction();

    // The disc image the circle shows for a variant.
    static const char* discImage(bool variant) { return variant ? kDiscImageVariant : kDiscImage; }

    // --- fields ---
    bool discVariant = false;      // false: light_circle00, true: light_circle01
    bool locked = false;           // menus answer a locked item with the refusal flash
    float baseScale = 1.0f;        // the scale last given through setScale
    bool noHit = false;            // menus skip it when testing touches
    bool slideLocked = false;      // while set, slides do nothing
    float slideDelay = 0.0f;       // added to the delay of every slide
    eng::Vec2 tapHomePosition;     // rest position taken by the first tap; x 0 = not taken
    float choiceDiscScale = 1.0f;  // the disc's own scale while the choice pulse runs
    // The shattering of setBreakAction with a score of at least 1 (an enemy credits it).
    std::function<void(CTilvCircle* circle, int score)> shattered;

protected:
    CTilvCircle() = default;

private:
    eng::Label* addBitmapLabel(const std::string& font, const std::string& text);
    void pushBurst();
    void landing(bool removeSelf);
};

#pragma once
// The paging every panel of the game shares: pages of pictures behind two
// buttons, a previous one and a next one. A lit button (opacity 255) turns
// the page; a dim one does nothing. The buttons light for the page shown:
// the previous one is dim on the first page, the next one on the last.
//
// What differs from panel to panel is its layout: how a page comes in, how a
// pressed button answers, the sounds, the lock and how the touch is tested.
//   the side panels (bath, health check)  Slide, Pop press, a 0.5 s lock
//   nose care's bar                       Grow, Jelly press, a 0.8 s lock; its
//                                         first page (the check-up) is left for good
//   the dress-up's outfits                Pop, Tap press, a 0.5 s lock
//   the feeding's foods                   Flip, no press, no lock
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ww {
class Node;
class Sprite;
}  // namespace ww

class ActivityFrame;

class Pager {
public:
    static constexpr uint8_t kLit = 255;

    // How a page comes in.
    enum class Turn {
        Slide,  // the pages it passes shrink away, it grows to the mean scale, 0.2 s each
        Grow,   // every page goes at once; it grows to full size in 0.5 s
        Pop,    // every page goes at once; it pops in to the mean scale in 0.3 s
        Flip    // it shows at once at full size, every other page goes
    };
    // How a pressed button answers.
    enum class Press { None, Pop, Jelly, Tap };

    struct Layout {
        Turn turn = Turn::Slide;
        Press press = Press::Pop;
        uint8_t dim = 150;
        int firstPage = 0;  // the pages before it are left for good once it is reached
        float lock = 0.5f;  // input locked as a page turns (0: none)
        std::vector<std::string> nextSounds{"Tap Button.mp3"};
        std::vector<std::string> previousSounds{"Tap Button.mp3"};
        // The touch on a button; empty: the touch inside its box in the layer.
        std::function<bool(ww::Node*)> hit;
        // After each turn (the dress-up keeps its page in a tag).
        std::function<void(int delta)> turned;
    };

    explicit Pager(ActivityFrame& owner) : _owner(owner) {}

    // The buttons and the pages (each a list of pictures); page 0 is shown
    // and the buttons lit for it. The pictures keep the scales they have.
    void build(Layout layout, ww::Sprite* previous, ww::Sprite* next,
               std::vector<std::vector<ww::Node*>> pages);
    // Other pages behind the same buttons (the dress-up's categories), from page 0.
    void setPages(std::vector<std::vector<ww::Node*>> pages);
    int pageCount() const { return int(_pages.size()); }
    const std::vector<ww::Node*>& pictures(int page) const { return _pages[page]; }

    // A touch on a lit button turns the page; true when it did.
    bool touch();
    // Turns the page by one, as a press of that button does.
    void turn(int delta);
    // Shows page p coming in, to `scale` (0: the style's own), without a
    // press and without hiding the others (nose care's bar after the
    // check-up, the dress-up's new category), and lights the buttons for it.
    void open(int p, float scale = 0);
    // Both buttons as the page shown asks.
    void light();
    // Both buttons dim (nose care's bar before the check-up).
    void dimBoth();

    int page = 0;
    ww::Sprite* previous = nullptr;
    ww::Sprite* next = nullptr;

private:
    bool lit(const ww::Sprite* button) const;
    bool hits(ww::Node* button) const;
    void pressed(ww::Sprite* button, const std::vector<std::string>& sounds);
    // Page p comes in, leaving `from` (the page shown before).
    void show(int p, int from);
    // The pictures of page p come in, to `scale` (0: the style's own).
    void comeIn(int p, float scale);

    ActivityFrame& _owner;
    Layout _layout;
    std::vector<std::vector<ww::Node*>> _pages;
};

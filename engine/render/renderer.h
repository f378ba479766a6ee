#pragma once
// The renderer over SDL_Renderer (OpenGL backend). Nodes queue textured
// triangles in design-space coordinates; the renderer sorts them by global z
// (stable, so equal z keeps visit order), batches runs of equal texture and
// blend function, and draws them with SDL_RenderGeometry.
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/types.h"

struct SDL_Renderer;
struct SDL_Window;

namespace ww {

class Texture;

// Position in design points of the current output (y up), colour
// multiplied with the texture, texture coordinates in [0, 1] (v down the image).
struct Vertex {
    Vec2 pos;
    Color4B color;
    Vec2 uv;
};

class Renderer {
public:
    // The renderer that draws this frame; null when nothing renders.
    static Renderer* current();

    // Builds an accelerated SDL renderer on the window and makes it current.
    static std::unique_ptr<Renderer> create(SDL_Window* window);
    ~Renderer();

    SDL_Renderer* sdlRenderer() const;
    // The design space shown on the whole output (768 x 1024 for the game).
    void setDesignSize(Size size);
    Size designSize() const;

    // Frame: clear, queue, then draw the queue and present.
    void beginFrame(Color4B clear);
    void endFrame(bool present = true);

    // Queue work for the output being built (the window or a render target).
    void addTriangles(float globalZ, Texture* texture, BlendFunc blend, const Vertex* vertices,
                      int vertexCount, const int* indices, int indexCount);
    // Corners in order bottom-left, bottom-right, top-right, top-left.
    void addQuad(float globalZ, Texture* texture, BlendFunc blend, const Vertex corners[4]);
    // Runs in draw order (after everything queued before it at the same z).
    void addCommand(float globalZ, std::function<void()> command);

    // Which colour channels drawing writes (the graphics library's colour mask).
    void setColorMask(bool r, bool g, bool b, bool a);

    // Output stack used by render targets: while pushed, queued work goes to
    // the target; pop draws it there at once and restores the previous output.
    void pushTarget(class RenderTarget* target);
    void popTarget();

    struct Impl;

private:
    Renderer();
    std::unique_ptr<Impl> _impl;
};

}  // namespace ww

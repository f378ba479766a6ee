#pragma once
// The renderer over SDL_Renderer (OpenGL backend). Nodes queue textured
// triangles in design-space coordinates; the renderer sorts them by global z
// (stable, so equal z keeps visit order), batches work of equal texture and
// blend function, and draws them with SDL_RenderGeometry.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/types.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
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
    // Null (with a log line) when SDL cannot make one.
    static std::unique_ptr<Renderer> create(SDL_Window* window);
    // A hidden window of the given pixel size with its renderer, owned by
    // the renderer (headless runs and tests: SDL_VIDEODRIVER=offscreen).
    // Initialises SDL's video when needed.
    static std::unique_ptr<Renderer> createOffscreen(int width, int height);
    ~Renderer();

    void makeCurrent();
    SDL_Renderer* sdlRenderer() const;
    SDL_Window* window() const;
    // The name of SDL's render driver in use ("opengl" normally).
    const char* driverName() const;
    // The design space shown on the whole output.
    void setDesignSize(Size size);
    Size designSize() const;
    // Pixel size of the window's drawable.
    Size outputSize() const;

    // Frame: clear, queue, then draw the queue and present.
    void beginFrame(Color4B clear);
    void endFrame(bool present = true);
    // Draws what is queued for the current output now.
    void flush();
    // Draws what is queued, then clears the current output (the window or
    // the pushed target) to the colour, colour mask ignored.
    void clear(Color4B color);

    // Queue work for the output being built (the window or a render target).
    void addTriangles(float globalZ, Texture* texture, BlendFunc blend, const Vertex* vertices,
                      int vertexCount, const int* indices, int indexCount);
    // Corners in order bottom-left, bottom-right, top-right, top-left.
    void addQuad(float globalZ, Texture* texture, BlendFunc blend, const Vertex corners[4]);
    // Runs in draw order (after everything queued before it at the same z).
    void addCommand(float globalZ, std::function<void()> command);

    // Queued work of one texture, blend function and colour mask is drawn in
    // one call. With reordering on (the default) work also joins an earlier
    // such batch when nothing queued in between overlaps it, which leaves
    // every pixel as drawing in queue order would; off, only consecutive work
    // is joined. Commands, clears and target switches always end batches.
    void setReorderBatches(bool on);
    bool reorderBatches() const;

    // Which colour channels drawing writes (the graphics library's colour
    // mask). It applies to what is queued after the call, until changed.
    void setColorMask(bool r, bool g, bool b, bool a);
    // Before a target's GPU texture is destroyed: SDL keeps one framebuffer
    // per target size and leaves the last target drawn into attached to it,
    // which keeps that target's pixels alive after it is gone (3 MB for a
    // window-sized one). This detaches it first.
    void releaseTarget(SDL_Texture* target);
    // Makes SDL draw to the target's GPU texture (null: the window). Every
    // switch of SDL's output goes through here (see Impl::finishOnSwitch).
    void setOutput(SDL_Texture* target);

    // Output stack used by render targets: while pushed, queued work goes to
    // the target (one design point = one pixel of the target, origin at its
    // bottom-left); pop draws it there at once and restores the previous
    // output. The texture must come from Texture::createTarget.
    void pushTarget(Texture* target);
    void popTarget();
    int targetDepth() const;

    // Pixels of a target texture (or of the window with null), RGBA32 rows
    // top-down; null when unreadable. Flushes first. The caller frees it.
    SDL_Surface* readPixels(Texture* target);

    // Figures of the last flushed frame, for benchmarks and tests.
    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        // Milliseconds the present waited for the graphics library to finish
        // the frame (only where nothing shows the frames, see endFrame), so a
        // benchmark can tell the program's own time from the GPU's.
        double gpuWaitMs = 0;
    };
    Stats lastFrameStats() const;

    struct Impl;

private:
    Renderer();
    std::unique_ptr<Impl> _impl;
};

}  // namespace ww

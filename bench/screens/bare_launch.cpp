// The peer of the game's launch: a bare SDL program on the same stack that
// shows the same first frame. It starts audio as the game does (the mixer
// with its MP3 and Ogg decoders), opens a hidden 768 x 1024 OpenGL window
// with SDL's opengl renderer, loads the splash picture with SDL_image,
// draws it over the whole window, presents and waits for the GPU, then
// quits. launch.sh times it beside the game's one-frame launch.
//   bare_launch RESOURCES_DIR
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bare_launch RESOURCES_DIR\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_AUDIO) != 0) return 1;
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return 1;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          768, 1024, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!window) return 1;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) return 1;
    SDL_Surface* splash = IMG_Load((std::string(argv[1]) + "/Splash.png").c_str());
    if (!splash) return 1;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, splash);
    SDL_FreeSurface(splash);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    using FinishFn = void (*)();
    if (auto finish = reinterpret_cast<FinishFn>(SDL_GL_GetProcAddress("glFinish"))) finish();
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
    return 0;
}

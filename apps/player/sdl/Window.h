#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sdl/Input.h"
#include "sdl/Renderer.h"

struct SDL_Window;
union SDL_Event;

namespace hull::engine {
class Loop;
}

namespace hull::player {

struct WindowOptions {
  /// The screen the game sees, in pixels; the window shows it scaled to fit the desktop.
  std::int32_t width = 1080;
  std::int32_t height = 1920;
  std::string title = "Hull";
};

/// A resizable desktop window showing the simulated phone's screen. It owns SDL's video system
/// while it lives; one at a time. Focus changes become the loop's pause notices, closing the window
/// asks to quit. Main thread only.
class Window {
 public:
  /// Throws DisplayError when there is no display or SDL can't make the window.
  static std::unique_ptr<Window> Open(const WindowOptions& options);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  /// Handles what happened since the last call: input to `sink` (may be null), focus lost and
  /// regained to `loop.NotifyPause`, the close button to CloseRequested.
  void PumpEvents(engine::Loop& loop, IInputSink* sink);
  bool CloseRequested() const { return closeRequested_; }

  player::Renderer& Renderer() { return *renderer_; }

  /// Full screen as the game asked for it. On a desktop it is only recorded: the window stays a window.
  bool FullScreen() const { return fullScreen_; }
  void SetFullScreen(bool fullScreen) { fullScreen_ = fullScreen; }

  /// Turns one SDL event into input for `sink`; exposed so tests can feed synthetic events.
  void Translate(const SDL_Event& event, engine::Loop& loop, IInputSink* sink);

  SDL_Window* Handle() const { return window_; }

 private:
  Window() = default;
  Vector2 ToScreen(float windowX, float windowY) const;
  Vector2 LogicalToScreen(float x, float y) const;

  SDL_Window* window_ = nullptr;
  std::unique_ptr<player::Renderer> renderer_;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  bool closeRequested_ = false;
  bool fullScreen_ = false;
  std::vector<std::int64_t> fingers_;  // SDL's finger ids by pointer index; -1 for a free index
};

}  // namespace hull::player

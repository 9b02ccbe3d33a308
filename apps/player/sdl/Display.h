#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "hull/base/delegate/Delegate.h"
#include "sdl/DrawList.h"
#include "sdl/FontCache.h"
#include "sdl/Input.h"
#include "sdl/TtfFont.h"
#include "sdl/UiInputSink.h"
#include "sdl/Window.h"

namespace hull::engine {
class Loop;
}

namespace hull::player {

struct DisplayOptions {
  bool headless = false;
  std::int32_t width = 1080;
  std::int32_t height = 1920;
  /// Where the last frame goes as a PNG when the run ends; empty for none.
  std::string screenshot;
  /// Empty for kDefaultFontPath.
  std::string fontPath;
};

/// What the player shows and where input goes: a window, or in a headless run nothing at all
/// unless a screenshot is asked for, in which case every frame's draw list is kept and the last
/// one is drawn into memory when the run ends. The same picture either way. The picture is the
/// user interface's draw list and input goes to its event system, unless a test says otherwise.
/// Main thread only.
class Display {
 public:
  /// Windowed, it opens the window and hands the desktop's clipboard to the device. Either way it
  /// installs the picture decoder of textures and the font as the toolkit's default (the same in
  /// every run, so that text is laid out alike with and without a window). A missing or
  /// unreadable font is logged and the run goes on without text. Throws DisplayError when the
  /// window can't be made.
  static std::unique_ptr<Display> Start(const DisplayOptions& options);
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;
  ~Display();

  /// Draws at every frame's Render notice of `loop` until this is destroyed.
  void Attach(engine::Loop& loop);
  /// Hands input to the sink and focus and close to the loop.
  void PumpEvents(engine::Loop& loop);
  bool CloseRequested() const;

  /// Writes the screenshot of the last frame drawn (an empty picture when none was), if one was
  /// asked for. Throws IoError.
  void Finish();

  /// The window; null in a headless run.
  player::Window* Window() { return window_.get(); }
  /// The font of the run; null when it could not be read.
  FontCache* Fonts() { return fonts_.get(); }
  /// The same font as the toolkit sees it; null when it could not be read.
  const Ref<TtfFont>& UiFont() const { return uiFont_; }

  /// Where each frame's picture comes from; by default the user interface's (UiRenderer::Draw).
  using DrawListSource = Delegate<const DrawList&()>;
  static void SetDrawListSource(DrawListSource source);
  /// Where input goes; by default (null) the toolkit's event system. The sink must outlive its use.
  static void SetInputSink(IInputSink* sink);

 private:
  Display() = default;
  void OnRender();
  const DrawList& CurrentList();

  DisplayOptions options_;
  std::unique_ptr<player::Window> window_;
  std::shared_ptr<FontCache> fonts_;
  Ref<TtfFont> uiFont_;
  UiInputSink uiInput_;
  engine::Loop* loop_ = nullptr;
  Delegate<void()> renderListener_;
  DrawList last_;
  bool drewFrame_ = false;
};

}  // namespace hull::player

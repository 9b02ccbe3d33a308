#include "sdl/Display.h"

#include "hull/base/globals/Globals.h"
#include "hull/engine/device/Device.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/loop/Loop.h"
#include "hull/engine/ui/canvas/UiRenderer.h"
#include "hull/engine/ui/text/Font.h"
#include "sdl/PictureDecoder.h"
#include "sdl/SdlDevice.h"

namespace hull::player {
namespace {

struct DisplayHooks {
  Display::DrawListSource source;
  IInputSink* sink = nullptr;
};

DisplayHooks& Hooks() {
  return Globals::Get<DisplayHooks>();
}

}  // namespace

void Display::SetDrawListSource(DrawListSource source) {
  Hooks().source = std::move(source);
}

void Display::SetInputSink(IInputSink* sink) {
  Hooks().sink = sink;
}

std::unique_ptr<Display> Display::Start(const DisplayOptions& options) {
  std::unique_ptr<Display> display(new Display());
  display->options_ = options;
  if (!options.headless) {
    display->window_ = Window::Open(WindowOptions{options.width, options.height, "Hull"});
    engine::Device::SetCurrent(MakeRef<SdlDevice>());
  }
  InstallPictureDecoder();
  try {
    display->fonts_ = std::make_shared<FontCache>(options.fontPath.empty() ? kDefaultFontPath : options.fontPath);
    display->uiFont_ = TtfFont::Create(display->fonts_);
    engine::Fonts::Register(display->uiFont_);
    engine::Fonts::SetDefault(display->uiFont_);
  } catch (const Error& failure) {
    engine::Log::Warning(std::string(failure.what()) + " Text is not drawn.");
  }
  return display;
}

Display::~Display() {
  if (loop_ && renderListener_) loop_->Render -= renderListener_;
}

void Display::Attach(engine::Loop& loop) {
  if (loop_ && renderListener_) loop_->Render -= renderListener_;
  loop_ = &loop;
  renderListener_ = Delegate<void()>::Bind(this, &Display::OnRender);
  loop.Render += renderListener_;
}

const DrawList& Display::CurrentList() {
  auto source = Hooks().source;
  if (source) return source();
  const DrawList* list = &engine::UiRenderer::Draw();
  // Glyphs first packed while this frame was laid out can grow the font's atlas under texts laid
  // out earlier in the same pass; a second pass gives those the atlas as it is now.
  if (uiFont_ && uiFont_->AtlasReplaced()) list = &engine::UiRenderer::Draw();
  return *list;
}

void Display::OnRender() {
  if (window_) {
    const DrawList& list = CurrentList();
    window_->Renderer().Draw(list);
    window_->Renderer().Present();
    if (!options_.screenshot.empty()) last_ = list;
  } else if (!options_.screenshot.empty()) {
    last_ = CurrentList();
  } else {
    CurrentList();  // nothing is shown, but the interface is brought up to date all the same
    return;
  }
  drewFrame_ = true;
}

void Display::PumpEvents(engine::Loop& loop) {
  IInputSink* sink = Hooks().sink;
  if (window_) window_->PumpEvents(loop, sink ? sink : &uiInput_);
}

bool Display::CloseRequested() const {
  return window_ && window_->CloseRequested();
}

void Display::Finish() {
  if (options_.screenshot.empty()) return;
  auto picture = Renderer::CreateOffscreen(options_.width, options_.height);
  DrawList empty;
  empty.width = options_.width;
  empty.height = options_.height;
  picture->Draw(drewFrame_ ? last_ : empty);
  picture->SavePng(options_.screenshot);
}

}  // namespace hull::player

/*
 * Opens the SDL window and turns SDL's event queue into pointer, text and edit-key calls on a
 * sink, and into pause notices for the loop. Open brings up the video subsystem, the window and
 * then the renderer; the destructor takes them down in reverse. PumpEvents drains the queue and
 * Translate handles one event at a time, with the table of finger ids as the state that links
 * touch events. Positions are flipped on the way, so that a sink sees y grow upwards from the
 * bottom of the logical screen.
 */
#include "sdl/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "hull/engine/loop/Loop.h"

namespace hull::player {

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
  // With both hints off SDL makes no touch events from the mouse and no mouse events from touches,
  // so one press does not arrive twice.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw DisplayError(std::string("Can't reach the display: ") + SDL_GetError());
  }
  std::unique_ptr<Window> result(new Window());
  result->width_ = options.width;
  result->height_ = options.height;

  // Fit the portrait screen into the desktop's usable area, keeping its shape.
  int windowWidth = options.width;
  int windowHeight = options.height;
  SDL_Rect usable;
  // Without usable bounds the window opens at the size of the options.
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    // The 1.0 keeps a screen that already fits from being enlarged, and 0.9 leaves a margin around
    // the window. For 1080 x 1920 on a usable area of 1920 x 960 the height decides: 0.9 * 960 /
    // 1920 = 0.45, which gives a window of 486 x 864.
    const double fit = std::min({1.0, 0.9 * usable.w / options.width, 0.9 * usable.h / options.height});
    windowWidth = std::max(1, static_cast<int>(std::lround(options.width * fit)));
    windowHeight = std::max(1, static_cast<int>(std::lround(options.height * fit)));
  }
  result->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth,
                                     windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!result->window_) {
    std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw DisplayError("Can't open a window: " + reason);
  }
  // The renderer gets the size from the options and not the scaled window size, so the game sees
  // the same resolution on every desktop.
  result->renderer_ = Renderer::CreateForWindow(result->window_, options.width, options.height);
  // SDL sends SDL_TEXTINPUT events, the source of OnText, only while text input is on.
  SDL_StartTextInput();
  return result;
}

Window::~Window() {
  SDL_StopTextInput();
  // The renderer was made for this window, so it has to go before the window, and both have to go
  // before the video subsystem.
  renderer_.reset();
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Empties the whole queue even when `sink` is null, so input that arrives without a sink is
// dropped and not kept for a later call.
void Window::PumpEvents(engine::Loop& loop, IInputSink* sink) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Translate(event, loop, sink);
}

// Logical y counts down from the top, while the sink expects it to count up from the bottom. With
// a height of 1920, (100, 20) becomes (100, 1900).
Vector2 Window::LogicalToScreen(float x, float y) const {
  return {x, static_cast<float>(height_) - y};
}

// Undoes the scale and offset with which the renderer fits the logical screen into the window,
// then flips y.
Vector2 Window::ToScreen(float windowX, float windowY) const {
  float x = windowX;
  float y = windowY;
  SDL_RenderWindowToLogical(renderer_->Handle(), static_cast<int>(std::lround(windowX)),
                            static_cast<int>(std::lround(windowY)), &x, &y);
  return LogicalToScreen(x, y);
}

namespace {

// The ids are negative so that they can't meet a finger's index, which starts at 0. Extra buttons
// share -1 with the left one.
std::int32_t MouseId(std::uint8_t button) {
  switch (button) {
    case SDL_BUTTON_RIGHT:
      return -2;
    case SDL_BUTTON_MIDDLE:
      return -3;
    default:
      return -1;
  }
}

}  // namespace

void Window::Translate(const SDL_Event& event, engine::Loop& loop, IInputSink* sink) {
  switch (event.type) {
    case SDL_QUIT:
      // Only records the wish: the window stays open until its owner destroys it.
      closeRequested_ = true;
      return;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) loop.NotifyPause(true);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) loop.NotifyPause(false);
      return;
    default:
      break;
  }
  // What stands above works without a sink, so closing and pause notices get through even when
  // nobody takes input.
  if (!sink) return;
  PointerInput input;
  switch (event.type) {
    // Mouse positions arrive already in the renderer's logical pixels.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // The finger events below already report the touch, so a mouse event made from it would
      // count the same press twice.
      if (event.button.which == SDL_TOUCH_MOUSEID) return;
      input.phase = event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up;
      input.pointerId = MouseId(event.button.button);
      input.position = LogicalToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      sink->OnPointer(input);
      return;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      input.phase = PointerPhase::Move;
      // A motion event carries a mask of the held buttons and not a single button. Right held
      // without left gives -2; both together, middle alone or no button give -1.
      input.pointerId = (event.motion.state & SDL_BUTTON_RMASK) && !(event.motion.state & SDL_BUTTON_LMASK) ? -2 : -1;
      input.position = LogicalToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      sink->OnPointer(input);
      return;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
      int x = 0;
      int y = 0;
      // A wheel event is placed by asking for the mouse position, which SDL gives in window
      // coordinates, so it goes through ToScreen where the other mouse events need only the flip.
      SDL_GetMouseState(&x, &y);
      input.phase = PointerPhase::Scroll;
      input.position = ToScreen(static_cast<float>(x), static_cast<float>(y));
      // SDL reports the opposite sign for a flipped wheel, and this turns it back: a preciseY of
      // 1.5 becomes -1.5.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      input.scroll = Vector2(event.wheel.preciseX, event.wheel.preciseY) * flip;
      sink->OnPointer(input);
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // A finger's place in fingers_ is its pointer index for as long as it stays down. If fingers
      // 70 and 71 hold places 0 and 1 and 70 lifts, a new finger 72 takes place 0 while 71 keeps
      // 1.
      auto found = std::find(fingers_.begin(), fingers_.end(), static_cast<std::int64_t>(event.tfinger.fingerId));
      if (found == fingers_.end()) {
        if (event.type != SDL_FINGERDOWN) return;  // a finger we never saw go down
        // The lowest free place is used first, and the list grows only when none is free.
        // Inserting can move the storage, so `found` is taken anew from insert.
        found = std::find(fingers_.begin(), fingers_.end(), std::int64_t{-1});
        if (found == fingers_.end()) found = fingers_.insert(fingers_.end(), -1);
        *found = static_cast<std::int64_t>(event.tfinger.fingerId);
      }
      input.pointerId = static_cast<std::int32_t>(found - fingers_.begin());
      input.isTouch = true;
      input.phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down
                    : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                 : PointerPhase::Move;
      // The place is marked free and not erased, since erasing would shift the index of the
      // fingers after it. The pointer id was already read above.
      if (event.type == SDL_FINGERUP) *found = -1;
      int w = 0;
      int h = 0;
      SDL_GetWindowSize(window_, &w, &h);
      input.position = ToScreen(event.tfinger.x * static_cast<float>(w), event.tfinger.y * static_cast<float>(h));
      sink->OnPointer(input);
      return;
    }
    case SDL_TEXTINPUT:
      // The text lies in the event's own buffer, so a sink that keeps it beyond this call must
      // copy it.
      sink->OnText(event.text.text);
      return;
    // Repeats are not filtered out, so a held Backspace or arrow key keeps sending its edit key.
    case SDL_KEYDOWN: {
      // Either Ctrl key or either GUI key (Command on a Mac) will do. Without one, C, X, V and A
      // send no edit key, and the typed letter comes as SDL_TEXTINPUT.
      const bool command = (event.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
      switch (event.key.keysym.sym) {
        case SDLK_BACKSPACE:
          sink->OnEditKey(EditKey::Backspace);
          return;
        case SDLK_DELETE:
          sink->OnEditKey(EditKey::Delete);
          return;
        case SDLK_LEFT:
          sink->OnEditKey(EditKey::Left);
          return;
        case SDLK_RIGHT:
          sink->OnEditKey(EditKey::Right);
          return;
        case SDLK_HOME:
          sink->OnEditKey(EditKey::Home);
          return;
        case SDLK_END:
          sink->OnEditKey(EditKey::End);
          return;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          sink->OnEditKey(EditKey::Enter);
          return;
        case SDLK_ESCAPE:
          sink->OnEditKey(EditKey::Escape);
          return;
        case SDLK_c:
          if (command) sink->OnEditKey(EditKey::Copy);
          return;
        case SDLK_x:
          if (command) sink->OnEditKey(EditKey::Cut);
          return;
        case SDLK_v:
          if (command) sink->OnEditKey(EditKey::Paste);
          return;
        case SDLK_a:
          if (command) sink->OnEditKey(EditKey::SelectAll);
          return;
        default:
          return;
      }
    }
    default:
      return;
  }
}

}  // namespace hull::player

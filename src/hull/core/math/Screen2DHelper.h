#pragma once

namespace hull {

/// Fits the size of a 2D orthographic camera to the device's screen (engine::Device) for a design
/// resolution, and keeps the last fit's results for the game code. Main thread only.
class Screen2DHelper {
 public:
  Screen2DHelper() = delete;

  /// Fits by width-to-height ratio and returns the orthographic size. Throws ArgumentError when the
  /// screen's size is not positive.
  static float CountOrthographicSize(float defaultSize, float designResolutionX, float designResolutionY,
                                     float minScale);
  /// Fits by height-to-width ratio: a screen taller than `minScale` keeps the design width visible.
  static float CountOrthographicSizeWidth(float defaultSize, float designResolutionX, float designResolutionY,
                                          float minScale);

  /// Half the visible world height chosen by the last fit.
  static float NowOrthographicSize();
  static void SetNowOrthographicSize(float value);
  /// Half the visible world width of the last fit.
  static float NowWorldWidth();
  static void SetNowWorldWidth(float value);
  /// Half the visible world height of the last fit.
  static float NowWorldHight();
  static void SetNowWorldHight(float value);
};

}  // namespace hull

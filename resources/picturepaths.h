#pragma once

// Resource paths of the program's pictures, compiled into the tavrel_resources library.
// The files are drawn by tools/drawpictures.cpp (target `drawpictures`, run by `pictures`).
namespace picturepaths {
inline constexpr char icon16[] = ":/icons/tavrel-16.png";
inline constexpr char icon32[] = ":/icons/tavrel-32.png";
inline constexpr char icon48[] = ":/icons/tavrel-48.png";
// 20 x 32 pocket calculator beside the mask field
inline constexpr char calculator[] = ":/pictures/calculator.png";
// 120 x 142 picture on the About window
inline constexpr char about[] = ":/pictures/about.jpg";
} // namespace picturepaths

#pragma once

// Resource paths of the program's pictures, compiled into the tavrel_resources library.
// The files are drawn by tools/drawpictures.cpp (target `drawpictures`, run by `pictures`).
namespace picturepaths {
inline constexpr char icon16[] = ":/icons/tavrel-16.png";
inline constexpr char icon32[] = ":/icons/tavrel-32.png";
inline constexpr char icon48[] = ":/icons/tavrel-48.png";
// also the 32 px picture on the main window at twice the density
inline constexpr char icon64[] = ":/icons/tavrel-64.png";
inline constexpr char icon128[] = ":/icons/tavrel-128.png";
inline constexpr char icon256[] = ":/icons/tavrel-256.png";
// 20 x 32 pocket calculator beside the mask field, and 40 x 64 for twice the density
inline constexpr char calculator[] = ":/pictures/calculator.png";
inline constexpr char calculator2x[] = ":/pictures/calculator@2x.png";
// 120 x 142 picture on the About window, and 240 x 284
inline constexpr char about[] = ":/pictures/about.jpg";
inline constexpr char about2x[] = ":/pictures/about@2x.jpg";
} // namespace picturepaths

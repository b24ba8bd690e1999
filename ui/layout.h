#pragma once

#include <QRect>

// Geometry of the main window and its pictures. The artwork is drawn to these sizes, and
// the windows place their controls with them; tops that the behaviour moves at run time
// (level headers, arrows) are in the navigation code.
namespace pelodar::layout {

inline constexpr QSize kMainWindow{799, 569};

// Left column: three 28-px level headers and one 324-px panel below the open header.
inline constexpr int kColumnLeft = 10;
inline constexpr int kColumnWidth = 190;
inline constexpr int kHeaderHeight = 28;
inline constexpr int kHeader1Top = 68; // Image1 never moves
inline constexpr int kPanelHeight = 324;
inline constexpr QRect kPanel1{kColumnLeft, 96, kColumnWidth, kPanelHeight};  // under Image1
inline constexpr QRect kPanel2{kColumnLeft, 124, kColumnWidth, kPanelHeight}; // under Image2 at 96
inline constexpr QRect kPanel3{kColumnLeft, 152, kColumnWidth, kPanelHeight}; // under Image3 at 124
inline constexpr int kHeaderLabelLeft = kColumnLeft + 40;

// Module buttons inside a panel: picture centred, caption under it. The picture's vertical
// centre lines up with the module's arrow (arrow top + 10).
inline constexpr QSize kModuleIcon{48, 48};      // levels 1 and 2
inline constexpr QSize kModuleIconSmall{36, 36}; // level 3: five modules in the same height
inline constexpr int kModuleLabelHeight = 18;
inline constexpr QSize kArrow{20, 20};
inline constexpr int kArrowLeft = 14; // within the panel

// The version bar under the column.
inline constexpr QRect kVersionBar{kColumnLeft, 482, kColumnWidth, 24}; // Image4

// The page book and each page's background "bj".
inline constexpr QRect kNotebook{208, 62, 583, 470};

// Bottom bar: hint frame and line, then the toolbar images.
inline constexpr QRect kHintFrame{10, 537, 520, 26}; // TntShape1
inline constexpr QRect kHintLine{18, 541, 504, 18};  // lbl_hint
inline constexpr QRect kToolSz{572, 534, 33, 33};
inline constexpr QRect kToolSj{607, 534, 33, 33};
inline constexpr QRect kToolZy{642, 534, 33, 33};
inline constexpr QRect kToolEmail{677, 533, 34, 34};
inline constexpr QRect kToolAbout{713, 534, 33, 33};
inline constexpr QRect kToolHelp{748, 534, 36, 33};

// Top bar: title drawn into the background, minimise and close at the right.
inline constexpr QRect kMinimise{733, 10, 24, 24}; // TntImage5
inline constexpr QRect kClose{763, 10, 24, 24};    // TntImage3

// Splash / About box and its hot area (the maker's web address, lower left).
inline constexpr QSize kSplash{480, 300};
inline constexpr QRect kSplashHotArea{16, 262, 220, 22};

// Options dialog and the light panel behind its groups.
inline constexpr QSize kOptionDialog{360, 300};
inline constexpr QRect kOptionPanel{14, 44, 332, 200};

// The small speaker of the exercise page; its images are this size, so that a click on the
// words beside one reaches the words.
inline constexpr QSize kSpeaker{28, 24};

// The dialogue lessons' tab strip (TntImage9, drawn to this size) and its three tabs, left to
// right: text, notes, new words.
inline constexpr QSize kLessonTabStrip{551, 30};
inline constexpr int kLessonTabLefts[4] = {0, 120, 240, 380}; // each tab's left, then the end

// The lessons' play symbol (TntImage6).
inline constexpr QSize kPlaySymbol{25, 25};

} // namespace pelodar::layout

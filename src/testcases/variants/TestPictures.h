#pragma once

// Resource paths of the pictures that many test records share. The single and
// double slashes after the colon are kept as the records have always stored them;
// the resource lookup treats a repeated slash as one.
namespace test_pictures {

inline constexpr char kBlank[] = ":/test_images/images/blank.png";
inline constexpr char kQuestionMark[] = ":/test_images/images/questionMark.png";
inline constexpr char kUndocked[] = ":/test_images/images/undocked.png";
inline constexpr char kDocked[] = ":/test_images/images/docked.png";
inline constexpr char kSpace[] = ":/test_images/images/space_bar.png";
inline constexpr char kJack[] = ":/test_images/images/jack up mower.png";
inline constexpr char kCable[] = ":/test_images/images/check_cable_length.png";
inline constexpr char kTrim[] = ":/test_images/images/remove_trim.png";
inline constexpr char kZUndocked[] = "://images/Zarbe Images/PELIX_ZARBE_UNDOCKED.png";
inline constexpr char kZDocked[] = "://images/Zarbe Images/PELIX_ZARBE_DOCKED.png";
inline constexpr char kZJack[] = ":/images/Zarbe Images/PELIX_ZARBE_JACK_UP_MOWER.png";
inline constexpr char kZCable[] = "://images/Zarbe Images/PELIX_ZARBE_Cable_Length.png";
inline constexpr char kZTrim[] = "://images/Zarbe Images/PELIX_ZARBE_REMOVE_TRIM.png";

}  // namespace test_pictures

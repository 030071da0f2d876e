#pragma once
// The pictures of the main window's image list, by their 1-based number. The
// engine (the status picture), the service trees (node images), the status
// display and the windows all name pictures by these numbers; the window layer
// draws them. Numbers 2, 10 and 11 have no picture.
#include <cstdint>

namespace picture {

inline constexpr int16_t kNone = 0;  // shows no picture

// The link's status picture (StatusIcon).
inline constexpr int16_t kOffline = 1;  // link down, or the last command failed
inline constexpr int16_t kSending = 3;  // a command line is being sent
inline constexpr int16_t kAwaitingReply = 4;
inline constexpr int16_t kGood = 5;  // the last reply was good

inline constexpr int16_t kEmpty = 6;        // a blank indicator
inline constexpr int16_t kPlaceholder = 7;  // a tree's stand-in node (no transponder, waiting, no service)
inline constexpr int16_t kSatellite = 8;    // satellite and ASI input roots, Tune In buttons
inline constexpr int16_t kTelevision = 9;   // terrestrial input and output roots, services on the output, Tune Out

// Services by type letter.
inline constexpr int16_t kVideo = 12;           // "T"
inline constexpr int16_t kRadio = 13;           // "R"
inline constexpr int16_t kData = 14;            // any other letter
inline constexpr int16_t kScrambledVideo = 15;  // "t"
inline constexpr int16_t kScrambledRadio = 16;  // "r"

// Service commands.
inline constexpr int16_t kAddService = 17;
inline constexpr int16_t kRemoveService = 18;
inline constexpr int16_t kRemoveAllService = 19;

// Steps of a longer operation, and the Apply / Exit buttons.
inline constexpr int16_t kStepDone = 20;
inline constexpr int16_t kStepFailed = 21;
inline constexpr int16_t kStepRunning = 22;

inline constexpr int16_t kPadlock = 23;     // reserved access
inline constexpr int16_t kOutputOnly = 24;  // "x": a service the unit adds to the output itself
inline constexpr int16_t kHotel = 25;       // Tune Out buttons in hotel mode
inline constexpr int16_t kParental = 26;
inline constexpr int16_t kHotelSmall = 27;  // status bar

}  // namespace picture

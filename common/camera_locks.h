// Per-area camera locks. `CamMove` false keeps the area's camera still; whatever is being
// dragged holds it false from its press to its release. A pan derives from its area's lock,
// so the flag reads `CamEntranceMove::CamMove`.
#pragma once

namespace ts {

// Camera x range of one area's pan.
struct CamPanBounds {
  float min_x;
  float max_x;
};

// The lock of one area; `Area` gives each area statics of its own.
template <class Area>
struct CamLock {
  static inline bool CamMove = false;
  // Set when the lock is given back while the finger that closed it may still be down (its
  // holder was taken out of play mid-carry): the pan lets the rest of that press go by and
  // pans again from the next press.
  static inline bool skip_press = false;

  static void give_back_mid_press() {
    CamMove = true;
    skip_press = true;
  }
};

// Each area's lock, with the camera x range its pan keeps to (things let go in the area stay
// where some pan shows them, see rest_spot.h).
struct CamEntranceMoveLock : CamLock<CamEntranceMoveLock> {
  static constexpr CamPanBounds kBounds{-3.88f, 3.9f};
};
struct CamClothMoveLock : CamLock<CamClothMoveLock> {
  static constexpr CamPanBounds kBounds{-3.39f, 3.37f};
};
struct CamBeachMoveLock : CamLock<CamBeachMoveLock> {
  static constexpr CamPanBounds kBounds{-74.785f, 6.56f};
};
struct CamUnderWaterMoveLock : CamLock<CamUnderWaterMoveLock> {
  static constexpr CamPanBounds kBounds{-2.37f, 2.39f};
};

}  // namespace ts

// Per-area camera locks. `CamMove` false keeps the area's camera still; whatever is being
// dragged holds it false from its press to its release. A pan derives from its area's lock,
// so the flag reads `CamEntranceMove::CamMove`.
#pragma once

namespace ts {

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

struct CamEntranceMoveLock : CamLock<CamEntranceMoveLock> {};
struct CamClothMoveLock : CamLock<CamClothMoveLock> {};
struct CamBeachMoveLock : CamLock<CamBeachMoveLock> {};
struct CamUnderWaterMoveLock : CamLock<CamUnderWaterMoveLock> {};

}  // namespace ts

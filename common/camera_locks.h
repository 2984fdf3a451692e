// The camera lock of each area: true while the area's camera may pan. The pan component of
// each area derives from its lock holder, so the flag reads as `CamEntranceMove::CamMove`.
// Set true when the pan component starts; cleared by every drag handler of the area at the
// press and set again at the release.
#pragma once

namespace ts {

struct CamEntranceMoveLock {
  static inline bool CamMove = false;
};
struct CamClothMoveLock {
  static inline bool CamMove = false;
};
struct CamBeachMoveLock {
  static inline bool CamMove = false;
};
struct CamUnderWaterMoveLock {
  static inline bool CamMove = false;
};

}  // namespace ts

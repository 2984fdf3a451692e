// Names and numbers shared by every subsystem: sorting layers and orders, object layers,
// store keys and the area containers.
#pragma once

#include <string_view>

namespace ts {

// Sorting layers.
inline constexpr std::string_view kLayerRoster = "UWchrctrPop";    // characters in the roster
inline constexpr std::string_view kLayerCarried = "UWchrctrClick"; // a character being carried
inline constexpr std::string_view kLayerDefault = "Default";       // placed characters, props
inline constexpr std::string_view kLayerD = "DLayer";              // placed beach characters

// The game's sorting layers, back to front, as the engine is given them at start.
inline constexpr std::string_view kSortingLayers[] = {"Background", kLayerDefault, kLayerD, kLayerRoster,
                                                      kLayerCarried, "UI"};

// Sorting orders with a fixed meaning.
inline constexpr int kOrderCarriedProp = 758;
inline constexpr int kOrderEatenProp = 757;  // also a coin in a hand
inline constexpr int kOrderCarriedGarment = 50;

// Object layers.
inline constexpr int kObjLayerShirt = 8;
inline constexpr int kObjLayerTrousers = 9;
inline constexpr int kObjLayerDrink = 11;

// Keys of the key-value store.
inline constexpr std::string_view kKeyConsentSet = "ConsentSet";
inline constexpr std::string_view kKeyPrivacyShown = "PrivacyPolicyShownOnce";
inline constexpr std::string_view kKeyRate = "rate";

// The named objects of each area that hold its free characters and props.
inline constexpr std::string_view kEntranceContainer = "EntranceController";
inline constexpr std::string_view kClothContainer = "ClothCSceneController";
inline constexpr std::string_view kBeachContainer = "BeachController";
inline constexpr std::string_view kUnderWaterContainer = "UnderWaterController";

// The roster: a character's slot is "P" + its name; "CharPopUps" gives the roster's height.
inline constexpr std::string_view kSlotPrefix = "P";
inline constexpr std::string_view kRosterHeightObject = "CharPopUps";

// The beach characters' animator parameters that pick a pose.
inline constexpr std::string_view kDrumPose = "DrumPos";
inline constexpr std::string_view kGuitarPose = "GuitarPos";
inline constexpr std::string_view kBallPose = "BallPos";

// Screen set-up every screen forces when it first shows.
inline constexpr float kCameraAspect = 1.5f;  // width over height

}  // namespace ts

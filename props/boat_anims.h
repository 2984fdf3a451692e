// The floating-prop component: anything that floats on the beach's water carries one. When it
// starts, the object begins to rock slowly about z, for as long as the component exists; the
// vehicles' fields are set in the scene. Taking the component away (a prop picked up off the
// boat) must also stop the rocking: `stop_rocking`.
//
// On a vehicle it also drives the rides its tap button asks for: the jet ski and the boat cross
// the bay and turn round (their spray, the component object's child 0 and child 1, and their
// engine sound run while they move); the submarine closes its hatch, lowers its seat, dives,
// surfaces and opens up again, its tap button off and its passenger held the whole trip.
// Rides are tweens, so a ride or a trip under way when the beach is hidden still ends; showing
// the beach again starts the sprays and sounds of whatever is still moving.
//
// The boat also carries what stands on its deck: a character or prop landed there moves along x
// with every ride (never with the rocking), under the parent the landing gave it, until it is
// picked up or moved elsewhere.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/physics/physics.h"
#include "platform/render/renderers.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace ts {

inline constexpr float kRockDegrees = -1.0f;         // the far end of the rocking, about z
inline constexpr float kRockDegreesPerSecond = 1.0f;

// Rides: local x of each end, the turn (degrees about y) and the speed.
inline constexpr float kJetSkiRightX = -37.18f, kJetSkiLeftX = -51.08f;
inline constexpr float kBoatRightX = -38.67f, kBoatLeftX = -48.27f;
inline constexpr float kFacingRight = 0, kFacingLeft = 150;
inline constexpr float kTurnSeconds = 0.1f;
inline constexpr float kRideSpeed = 2;  // units per second
// A vehicle this close to the end its flag names is already there.
inline constexpr float kAtEnd = 0.01f;

// The submarine's trip: hatch angles, seat heights, the hull's depths, and the times.
inline constexpr float kHatchShut = 0, kHatchOpen = 88;
inline constexpr float kHatchShutSeconds = 1.5f, kHatchOpenSeconds = 1;
inline constexpr float kSeatDownY = -0.66f, kSeatUpY = 0.72f, kSeatSeconds = 0.7f;
inline constexpr float kSubDownY = -6.24f, kSubUpY = -2.0254f, kSubSeconds = 5;
inline constexpr float kSubPause = 0.5f;  // before surfacing, and before the seat rises

inline constexpr std::string_view kJetSkiSound = "ShipSound";
inline constexpr std::string_view kBoatSound = "Ship2Sound";
inline constexpr std::string_view kSubmarineSound = "Ship3Sound";

class BoatAnims : public eng::Behaviour {
  ENG_COMPONENT(BoatAnims)
 public:
  eng::Ref<eng::Object> Boat;
  eng::Ref<eng::Object> JetSki;
  eng::Ref<eng::Object> Submarine;
  // Jet ski and boat: true, the next ride goes right; submarine: true, surfaced.
  bool Right = true;
  eng::Ref<eng::Object> SubCap;     // the submarine's hatch
  eng::Ref<eng::Object> Sub_Child;  // the submarine's seat

  // Starts the rocking: a linear ping-pong to -1 degree about z and back, at 1 degree a second.
  void start() override;
  void on_enable() override;

  // Stops the rocking of `obj` (its rotation is left where the rocking had it).
  static void stop_rocking(eng::Object& obj);
  // How far `vehicle` has ridden (world units) from where it rested when its component started;
  // zero for anything without one. The drop rules move the boat's deck zone by this, so that a
  // deck stays where the boat is.
  static eng::Vec3 away_from_rest(const eng::Object& vehicle);

  // Puts `rider`, whose landing on `vehicle`'s deck starts now, on that deck (off any other).
  // The call it returns marks the landing done: from then on the rider goes along with the
  // vehicle's rides, first by how far the vehicle rode during the landing's hop. A vehicle
  // without this component carries nothing.
  static std::function<void()> board(eng::Object& vehicle, eng::Object& rider);
  // Takes `rider` off every deck (a pick-up). Riders destroyed or moved to another parent are
  // dropped by the vehicle itself.
  static void leave_deck(eng::Object& rider);
  // Whether `rider` is on this vehicle's deck.
  bool carries(const eng::Object& rider) const;
  void update() override;

  // The tap buttons' operations.
  void JetSkiClick();
  void BoatClick();
  void SubmarineClick();
  bool receive(std::string_view op, std::optional<int> arg) override;

  // A ride or a submarine trip is under way.
  bool riding() const { return jet_.move != 0 || boat_.move != 0; }
  bool diving() const { return diving_; }

 private:
  struct Ride {
    std::uint64_t turn = 0, move = 0;  // tween ids; 0: at rest
    eng::Ref<eng::ParticleSystem> spray;
    eng::Ref<eng::AudioSource> sound;
  };
  void ride(Ride& r, eng::Object* vehicle, std::size_t spray_child, std::string_view sound, float right_x,
            float left_x);
  void arrive(Ride& r, bool went_right);
  void dive();
  void surface();
  void seat_up_done();
  void submarine_button(bool on);
  eng::Routine resume_effects();
  eng::ParticleSystem* spray_of(std::size_t child);
  eng::AudioSource* sound(std::string_view name);

  struct Rider {
    eng::Ref<eng::Object> who;
    eng::Ref<eng::Object> parent;  // as the landing left it
    float from_x = 0;              // the vehicle's world x the rider was last carried to
    std::uint64_t serial = 0;
    bool landed = false;           // its landing hop is over
  };
  // Moves every landed rider by how far the vehicle went along x since it last did.
  void carry_riders();

  Ride jet_, boat_;
  std::vector<Rider> deck_;
  std::uint64_t boardings_ = 0;
  std::optional<eng::Vec3> rest_;  // the object's world position when the component started
  bool diving_ = false;
  bool humming_ = false;  // the submarine's engine sound should be on
  eng::Ref<eng::BoxCollider> passenger_;  // the passenger's box, held off for the trip
  eng::Ref<eng::AudioSource> sub_sound_;
};

}  // namespace ts

// What is drawn in the world: sprites, skinned sprite-mesh parts and particle effects.
// Draw order: sorting layer, then sorting order, then depth (larger z further away, drawn
// first), then creation order. A rotation of 180 degrees about y shows the mirror image.
#pragma once

#include <string>
#include <vector>

#include "platform/render/picture.h"
#include "platform/scene/component.h"

namespace eng {

// Shared by everything that draws in the world.
class Renderer : public Component {
 public:
  std::string sorting_layer = "Default";
  int sorting_order = 0;
  Color color;
  bool flip_x = false;
};

class SpriteRenderer : public Renderer {
  ENG_COMPONENT(SpriteRenderer)
 public:
  PictureRef sprite;
};

// A character's skinned part: a named mesh (a shape or a picture) with a tint.
class SpriteMesh : public Renderer {
  ENG_COMPONENT(SpriteMesh)
 public:
  PictureRef mesh;
};

// Simple emitters. Particles live in the effect object's local space (y up) and count game
// time. Each kind moves its own way: bubbles rise and wobble, sparkles twinkle outwards, sand
// is kicked up and falls, spray arcs up and over, water falls, notes float up and sway.
// An effect with a `duration` is a burst: each play emits for that long and then stops by
// itself (playing again while it emits does not lengthen it; once it has stopped it starts a
// new burst); without one it emits until stopped. The same settings and seed give
// the same particles on every run; the effect never draws from the world's random numbers.
// Steady state allocates nothing: the particle list is reserved for rate x lifetime and slots
// of dead particles are reused.
class ParticleSystem : public Renderer {
  ENG_COMPONENT(ParticleSystem)
 public:
  ParticleSystem() = default;
  // Copies the settings; a copy starts with no particles.
  ParticleSystem(const ParticleSystem& o)
      : Renderer(o), kind(o.kind), play_on_awake(o.play_on_awake), rate(o.rate), lifetime(o.lifetime),
        spread(o.spread), speed(o.speed), duration(o.duration), sprite(o.sprite), seed(o.seed) {}

  enum class Kind { Bubbles, Sparkles, Sand, Spray, Water, Notes };
  Kind kind = Kind::Sparkles;
  bool play_on_awake = true;
  float rate = 12;       // particles per second
  float lifetime = 1.2f; // seconds
  float spread = 0.3f;   // world units around the emitter
  float speed = 1.0f;    // world units per second
  float duration = 0;    // seconds of emission per play; 0: until stopped
  PictureRef sprite;     // null: the renderer draws the kind's own shape
  std::uint32_t seed = 0;  // 0: derived from the object's name

  struct Particle {
    float x, y, vx, vy, age, size;
    float life = 1;   // seconds this particle lives
    float phase = 0;  // per-particle offset of its wobble or twinkle, radians
    float alpha = 1;  // 0..1, what the renderer multiplies the colour's alpha by
  };

  // Starts emitting (the first particle comes in the next update); playing again is a no-op.
  void play();
  void stop();  // stops emitting; live particles fade out
  void clear();  // removes the live particles at once
  bool is_playing() const { return playing_; }
  // Emitting, or still showing particles that are ageing out.
  bool is_alive() const { return playing_ || !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }

  // Enabling plays when `play_on_awake` is set; disabling stops and clears, as deactivating
  // an effect's object does.
  void on_enable() override;
  void on_disable() override;
  void update() override;

 private:
  void emit();
  float random01();
  std::size_t capacity_needed() const;

  bool playing_ = false;
  bool seeded_ = false;
  float emit_acc_ = 0;
  float emitted_for_ = 0;  // seconds of emission since the last play
  std::uint32_t seed_ = 12345;
  std::vector<Particle> particles_;
};

}  // namespace eng

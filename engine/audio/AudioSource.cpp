/*
 * Simulates playback by moving a position along the clip and counting down the time left on each
 * one-shot. A source is in the running() list from onEnable() to onDisable(), and step() does the
 * moving. play() and playOneShot() first ask refuses(), while stop() and setMute() work in any
 * state. Events reach AudioLog through record(); a clip or one-shot that simply runs out leaves no
 * Stop record.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/ActiveList.h"
#include "engine/audio/AudioLog.h"
#include "engine/core/Console.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

detail::ActiveList<AudioSource>& running() {
  static detail::ActiveList<AudioSource> list("audio", 400);
  return list;
}

std::string nameOf(const std::shared_ptr<const AudioClip>& clip) {
  return clip ? clip->name() : std::string();
}

}  // namespace

// The playing flag, position and one-shots are left out on purpose, so they start from their
// defaults.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      m_clip(other.m_clip),
      m_loop(other.m_loop),
      m_playOnAwake(other.m_playOnAwake),
      m_mute(other.m_mute),
      m_volume(other.m_volume),
      m_pitch(other.m_pitch) {}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
  m_clip.reference = nameOf(clip);
  m_clip.asset = std::move(clip);
}

void AudioSource::setMute(bool mute) {
  if (mute == m_mute) return;
  m_mute = mute;
  record(mute ? AudioEvent::Mute : AudioEvent::Unmute, nameOf(m_clip.asset));
}

void AudioSource::setVolume(float volume) {
  m_volume = std::clamp(volume, 0.0f, 1.0f);
}

bool AudioSource::refuses(const char* what) const {
  if (isActiveAndEnabled()) return false;
  Console::warning(std::string("audio source on ") +
                   (object() ? object()->path() : std::string("?")) + " is disabled or inactive; " +
                   what + " ignored");
  return true;
}

void AudioSource::record(AudioEvent event, const std::string& clip) const {
  AudioRecord r;
  r.frame = Time::frameCount();
  r.event = event;
  r.clip = clip;
  r.source = object() ? object()->name() : std::string();
  r.muted = m_mute;
  r.loop = m_loop;
  AudioLog::add(std::move(r));
}

void AudioSource::play() {
  if (refuses("play")) return;
  if (!m_clip.asset) {
    Console::warning("audio source on " + object()->path() + " has no clip to play");
    return;
  }
  m_playing = true;
  m_time = 0;
  record(AudioEvent::Play, m_clip.asset->name());
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float /*volumeScale*/) {
  if (refuses("one-shot")) return;
  if (!clip) {
    Console::warning("audio source on " + object()->path() + ": one-shot without a clip");
    return;
  }
  // The name and length are read before the clip is moved into the list, which leaves the pointer
  // null.
  record(AudioEvent::OneShot, clip->name());
  const float length = clip->length();
  m_oneShots.push_back({ std::move(clip), length });
}

void AudioSource::stop() {
  m_playing = false;
  m_time = 0;
  m_oneShots.clear();
  record(AudioEvent::Stop, nameOf(m_clip.asset));
}

void AudioSource::onEnable() {
  running().join(this);
  // The clip check keeps a source without one from logging play()'s warning each time it is
  // enabled.
  if (m_playOnAwake && m_clip.asset) play();
}

void AudioSource::onDisable() {
  // stop() records even when nothing plays, so an idle source skips it here.
  if (m_playing || !m_oneShots.empty()) stop();
  running().leave(this);
}

void AudioSource::step() {
  // Pitch scales one-shots as well as the clip; at pitch 0 both stand still.
  const float dt = Time::unscaledDeltaTime() * m_pitch;
  if (m_playing) {
    m_time += dt;
    // A clip taken away during play counts as length 0, so a source that does not loop ends on
    // this step.
    const float length = m_clip.asset ? m_clip.asset->length() : 0;
    if (m_time >= length) {
      if (!m_loop)
        m_playing = false;
      else if (length > 0)
        m_time = std::fmod(m_time, length);
      else
        m_time = 0;
    }
  }
  for (auto& s : m_oneShots) s.left -= dt;
  std::erase_if(m_oneShots, [](const OneShot& s) { return s.left <= 0; });
}

}  // namespace engine

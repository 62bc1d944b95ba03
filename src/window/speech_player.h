// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIODevice>
#include <QObject>
#include <QString>
#include <memory>
#include <string>
#include <string_view>

#include "guesser/accent.h"

class QAudioSink;

namespace orvane {

class SpeechStream;

// Where the player's sound goes: the sound device, or a stand-in that tests
// and benchmarks give the player.
class AudioPort {
 public:
  virtual ~AudioPort() = default;

  // Starts to play 16-bit mono samples at `sample_rate`, pulled from
  // `source` as the device needs them. `source` stays valid until Stop.
  // False when there is no device to play on; nothing plays then.
  virtual bool Start(QIODevice* source, int sample_rate) = 0;
  // Ends the playback at once; `source` is not read again.
  virtual void Stop() = 0;
  // True from a successful Start until Stop, or until the device has played
  // all that the source gave.
  virtual bool IsPlaying() const = 0;
};

// The system's default audio output, through Qt Multimedia's QAudioSink.
// The device is looked up at each Start, so that one plugged in later is
// found; without one, Start answers false at once.
class DeviceAudioPort final : public AudioPort {
 public:
  DeviceAudioPort();
  ~DeviceAudioPort() override;

  bool Start(QIODevice* source, int sample_rate) override;
  void Stop() override;
  bool IsPlaying() const override;

 private:
  std::unique_ptr<QAudioSink> sink_;
};

// Speaks text aloud: synthesizes it (Synthesize, in the dictionary's accent)
// piece by piece while the port plays, so the first sound of a long text
// comes as soon as its first sentence is ready. One text plays at a time.
// Nothing here throws; a text that cannot be heard is told once through
// Notice.
class SpeechPlayer final : public QObject {
  Q_OBJECT

 public:
  // Plays through DeviceAudioPort.
  explicit SpeechPlayer(QObject* parent = nullptr);
  ~SpeechPlayer() override;

  // Plays through `port` from now on (tests and benchmarks hand in a
  // stand-in); what plays is stopped.
  void SetPort(std::unique_ptr<AudioPort> port);

  // Speaks `text` in `accent`. While a text plays, the same text again stops
  // it and another one takes its place. Without speech in this build or
  // without a sound device nothing plays, and Notice says why, once each.
  void Speak(std::u16string_view text, Accent accent);
  // Stops what plays, if anything.
  void Stop();
  bool IsPlaying() const;
  // The text that plays, or the last that was started; empty after Stop.
  const std::u16string& playing_text() const { return playing_text_; }

 signals:
  // Why nothing can be heard, for the status area: emitted at most once for
  // each reason.
  void Notice(const QString& text);

 private:
  void NoticeOnce(bool& told, const char* text);

  std::unique_ptr<AudioPort> port_;
  std::unique_ptr<SpeechStream> stream_;  // what the port plays
  std::u16string playing_text_;
  bool told_no_speech_ = false;
  bool told_no_device_ = false;
};

// The text a speaker is told when the build has no speech.
inline constexpr char kNoSpeechNotice[] =
    "此版本没有语音合成 (eSpeak NG), 无法朗读";
// The text a speaker is told when the computer has no sound device.
inline constexpr char kNoAudioDeviceNotice[] = "找不到音频输出设备, 无法朗读";

}  // namespace orvane

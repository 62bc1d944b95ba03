// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/speech_player.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QByteArray>
#include <QMediaDevices>
#include <cstring>
#include <deque>
#include <vector>

#include "guesser/speech.h"

namespace orvane {

// The samples of a text, synthesized a piece at a time as they are read:
// a read that finds less than it asks for (or less than a second of sound
// left behind it) synthesizes the next piece first.
class SpeechStream final : public QIODevice {
 public:
  SpeechStream(std::vector<std::u16string> pieces, Accent accent)
      : pieces_(pieces.begin(), pieces.end()), accent_(accent) {
    // Unbuffered: QIODevice's own buffer would hold samples that atEnd and
    // bytesAvailable below do not see.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  }

  // Synthesizes until some sound is ready. False when none of the text
  // gives any.
  bool Prime() {
    while (buffered_.isEmpty() && !pieces_.empty()) SynthesizeNext();
    return !buffered_.isEmpty();
  }

  int sample_rate() const { return sample_rate_; }

  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override {
    return Left() + QIODevice::bytesAvailable();
  }
  bool atEnd() const override { return Left() == 0 && pieces_.empty(); }

 protected:
  qint64 readData(char* data, qint64 max_size) override {
    while (Left() < max_size + Ahead() && !pieces_.empty()) SynthesizeNext();
    const qint64 size = std::min(max_size, Left());
    std::memcpy(data, buffered_.constData() + read_, size);
    read_ += size;
    if (read_ == buffered_.size()) {
      buffered_.clear();
      read_ = 0;
    }
    return size;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  qint64 Left() const { return buffered_.size() - read_; }
  // A second of sound, in bytes, once the rate is known.
  qint64 Ahead() const { return qint64{sample_rate_} * 2; }

  void SynthesizeNext() {
    const SpeechSamples speech = Synthesize(pieces_.front(), accent_);
    pieces_.pop_front();
    if (speech.samples.empty()) return;
    sample_rate_ = speech.sample_rate;
    buffered_.remove(0, read_);
    read_ = 0;
    buffered_.append(
        reinterpret_cast<const char*>(speech.samples.data()),
        static_cast<qsizetype>(speech.samples.size() * sizeof(int16_t)));
  }

  std::deque<std::u16string> pieces_;
  Accent accent_;
  QByteArray buffered_;  // samples as bytes, from read_ on not yet read
  qint64 read_ = 0;
  int sample_rate_ = 0;
};

DeviceAudioPort::DeviceAudioPort() = default;

DeviceAudioPort::~DeviceAudioPort() { Stop(); }

bool DeviceAudioPort::Start(QIODevice* source, int sample_rate) {
  Stop();
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) return false;
  QAudioFormat format;
  format.setSampleRate(sample_rate);
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::Int16);
  sink_ = std::make_unique<QAudioSink>(device, format);
  // Once the source has run dry and its sound is played, the device is let
  // go.
  QObject::connect(sink_.get(), &QAudioSink::stateChanged, sink_.get(),
                   [sink = sink_.get()](QAudio::State state) {
                     if (state == QAudio::IdleState) sink->stop();
                   });
  sink_->start(source);
  if (sink_->error() != QAudio::NoError) {
    sink_.reset();
    return false;
  }
  return true;
}

void DeviceAudioPort::Stop() {
  if (!sink_) return;
  sink_->stop();
  sink_.reset();
}

bool DeviceAudioPort::IsPlaying() const {
  return sink_ && sink_->state() == QAudio::ActiveState;
}

SpeechPlayer::SpeechPlayer(QObject* parent)
    : QObject(parent), port_(std::make_unique<DeviceAudioPort>()) {
  setObjectName(QStringLiteral("SpeechPlayer"));
}

SpeechPlayer::~SpeechPlayer() { Stop(); }

void SpeechPlayer::SetPort(std::unique_ptr<AudioPort> port) {
  Stop();
  port_ = std::move(port);
}

void SpeechPlayer::Speak(std::u16string_view text, Accent accent) {
  const bool same = IsPlaying() && text == playing_text_;
  Stop();
  if (same) return;
  if (!CanSpeak()) {
    NoticeOnce(told_no_speech_, kNoSpeechNotice);
    return;
  }
  auto stream = std::make_unique<SpeechStream>(SpeechPieces(text), accent);
  if (!stream->Prime()) return;  // nothing to say
  if (!port_->Start(stream.get(), stream->sample_rate())) {
    NoticeOnce(told_no_device_, kNoAudioDeviceNotice);
    return;
  }
  stream_ = std::move(stream);
  playing_text_ = text;
}

void SpeechPlayer::Stop() {
  port_->Stop();
  stream_.reset();
  playing_text_.clear();
}

bool SpeechPlayer::IsPlaying() const { return stream_ && port_->IsPlaying(); }

void SpeechPlayer::NoticeOnce(bool& told, const char* text) {
  if (told) return;
  told = true;
  emit Notice(QString::fromUtf8(text));
}

}  // namespace orvane

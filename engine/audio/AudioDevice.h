#pragma once

namespace engine {

class AudioMixer;

// Where the mixed stream goes. Pump runs once per frame on the main thread and pulls as
// much of the stream from the mixer as the device consumes for that frame.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual int SampleRate() const = 0;
    virtual void Pump(AudioMixer& mixer, double frameSeconds) = 0;
};

// The headless device: consumes the stream in step with the frame's unscaled seconds without
// mixing it, so that playback advances exactly as it would on a real device.
class NullAudioDevice : public AudioDevice {
public:
    explicit NullAudioDevice(int sampleRate = 44100) : sampleRate_(sampleRate) {}
    int SampleRate() const override { return sampleRate_; }
    void Pump(AudioMixer& mixer, double frameSeconds) override;

private:
    int sampleRate_;
    double owed_ = 0;  // fraction of a sample frame carried over to the next frame
};

}  // namespace engine

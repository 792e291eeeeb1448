#pragma once
// The sound output: one OpenAL Soft device and context for the process, opened when made and
// closed when destroyed (the wave writer completes its file's lengths only then). Without a
// device a warning is logged and every source plays silently on the frame clock instead. As an
// engine system it moves the listener to the live AudioListener after each LateUpdate. Main
// thread only.
#include <string>

#include "engine/core/Engine.h"

namespace engine {

class AudioDevice final : public EngineSystem {
public:
    AudioDevice();
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The open device, or null (none made, or none could be opened).
    static AudioDevice* Current();
    // Short name of the output: "null", "wave", the device's own name, or "none".
    static std::string OutputName();

    bool isOpen() const { return context != nullptr; }
    const std::string& name() const { return outputName; }

    void PostLateUpdate() override;

private:
    void* device = nullptr;
    void* context = nullptr;
    std::string outputName = "none";
};

}  // namespace engine

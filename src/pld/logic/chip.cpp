// The part of every chip model that does not depend on the device: applying a vector or the
// socket's drives to the pins, the settle loop, and comparing or capturing the expected pins.
#include "pld/logic/chip.h"

#include <algorithm>

#include "pld/logic/levels.h"

namespace orvex::pld::logic {

Chip::Chip(int pins, int passLimit)
    : pins_(pins),
      passLimit_(passLimit),
      outside_(pins + 1, ' '),
      pinValue_(pins + 1, 'X'),
      output_(pins + 1, 'X'),
      mark_(pins + 1, 0),
      forced_(pins + 1, false),
      driven_(pins + 1, false) {}

void Chip::Reset() {
    std::fill(outside_.begin(), outside_.end(), ' ');
    std::fill(pinValue_.begin(), pinValue_.end(), 'X');
    std::fill(output_.begin(), output_.end(), 'X');
    std::fill(mark_.begin(), mark_.end(), 0);
    std::fill(forced_.begin(), forced_.end(), false);
    std::fill(driven_.begin(), driven_.end(), false);
    firstVector_ = true;
    ResetState();
}

void Chip::ApplyOutside(int pin) {
    const char v = outside_[pin];
    if (v == '0' || v == '1' || v == 'X' || v == 'C' || (v == 'P' && DedicatedInput(pin))) pinValue_[pin] = v;
}

void Chip::DriveOutput(int pin, char value) {
    output_[pin] = value;
    driven_[pin] = true;
    pinValue_[pin] = forced_[pin] ? outside_[pin] : value;
}

void Chip::ReleaseOutput(int pin) {
    driven_[pin] = false;
    ApplyOutside(pin);
}

// A pin that the chip drove when the vector began keeps that level against an unknown in the
// vector, so that a latch held through its own pin survives a "don't care"; a preload vector
// still applies it, or the registers would load the pin's old level. In a socket only a forced
// driver overrides the chip's output.
void Chip::ApplyAll(bool socket) {
    std::fill(mark_.begin(), mark_.end(), 0);
    const auto keeps = [&](int p) { return driven_[p] && (socket ? !forced_[p] : outside_[p] == 'X'); };
    for (int p = 1; p <= pins_; ++p) {
        if (!keeps(p)) ApplyOutside(p);
    }
    if (!socket && IsPreload()) {
        for (int p = 1; p <= pins_; ++p) {
            if (keeps(p)) ApplyOutside(p);
        }
    }
}

StepResult Chip::Step(std::string& vector, StepMode mode, SettleWatch* watch) {
    const int given = std::min<int>(pins_, static_cast<int>(vector.size()));
    for (int p = 1; p <= pins_; ++p) {
        outside_[p] = p <= given ? vector[p - 1] : ' ';
        forced_[p] = false;
    }
    StepResult result;
    ApplyAll(false);
    if (IsPreload()) {
        Preload();
        RouteInputs();
    } else {
        BeginVector();
        if (!SettleLoop(result.unstableItems, watch)) {
            firstVector_ = false;
            result.abandoned = true;
            return result;
        }
        MarkOutputs();
    }
    firstVector_ = false;
    CompareOrCapture(vector, mode, result);
    for (int p = 1; p <= pins_; ++p) {
        if (mark_[p] != 0) result.failed = true;
    }
    if (!result.unstableItems.empty()) {
        result.unstable = true;
        result.failed = true;
    }
    return result;
}

bool Chip::Settle(std::span<const PinDrive> drives) {
    const int given = std::min<int>(pins_, static_cast<int>(drives.size()));
    for (int p = 1; p <= given; ++p) {
        outside_[p] = drives[p - 1].level;
        forced_[p] = drives[p - 1].forced;
    }
    ApplyAll(true);
    BeginVector();
    std::vector<int> unstable;
    SettleLoop(unstable, nullptr);
    firstVector_ = false;
    return unstable.empty();
}

// Passes until one changes nothing, or until the pass limit, when the terms that still moved in
// the last pass are listed. Registers are clocked only in a pass that began with the
// logic settled: a term that moved in the second evaluation of a pass makes the next pass
// unsettled as well, so that a chain of nodes in front of a register has reached it first.
bool Chip::SettleLoop(std::vector<int>& unstable, SettleWatch* watch) {
    bool stable = false;
    bool termsMoving = false;
    bool waiting = false;
    for (int pass = 0; pass < passLimit_ && !stable; ++pass) {
        if (watch && pass > SettleWatch::kQuietPasses && !waiting) {
            watch->Waiting();
            waiting = true;
        }
        if (watch && watch->Abandon()) {
            if (waiting) watch->Settled();
            return false;
        }
        SaveRegisters();
        RouteInputs();
        stable = !termsMoving;
        if (EvaluateTerms(nullptr)) stable = false;
        EvaluateCells();
        if (stable && !ClockRegisters()) stable = false;
        if (RegistersChanged()) stable = false;
        RouteInputs();
        const bool lastPass = pass == passLimit_ - 1;
        termsMoving = EvaluateTerms(lastPass ? &unstable : nullptr);
        if (termsMoving) stable = false;
    }
    if (waiting) watch->Settled();
    return true;
}

void Chip::CompareOrCapture(std::string& vector, StepMode mode, StepResult& result) {
    const int given = std::min<int>(pins_, static_cast<int>(vector.size()));
    for (int p = 1; p <= given; ++p) {
        const char e = vector[p - 1];
        if (!IsExpectation(e)) continue;
        const char level = pinValue_[p];
        const char shown = level == '1' ? 'H' : level == '0' ? 'L' : level;
        if (mode == StepMode::Capture) {
            vector[p - 1] = shown;
            mark_[p] = 0;
            continue;
        }
        const char expected = e == 'H' ? '1' : e == 'L' ? '0' : e;
        if (e != 'X' && level != expected) {
            mark_[p] = shown;
            result.failed = true;
        }
    }
}

}  // namespace orvex::pld::logic

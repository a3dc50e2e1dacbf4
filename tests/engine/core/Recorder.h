/*
 * Each callback goes through Note, which appends the label, a space and the event name, so
 * recorders that share one journal leave a single interleaved order to compare.
 */
#pragma once
#include "engine/core/Engine.h"

#include <string>
#include <vector>

// A component that writes every lifecycle call into a shared journal.
class Recorder : public engine::Component {
public:
    Recorder(std::vector<std::string>& journal, std::string label, int order = 0)
        : journal_(journal), label_(std::move(label)), order_(order) {}
    int ExecutionOrder() const override { return order_; }
    // The entry goes in before the hook runs, so whatever the hook causes shows up after it in the
    // journal.
    void OnCreate() override { Note("create"); if (onCreate) onCreate(*this); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); if (onUpdate) onUpdate(*this); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnTriggerEnter(engine::GameObject& other) override { Note("trigger " + other.Name()); }

    std::function<void(Recorder&)> onCreate, onUpdate;

private:
    void Note(const std::string& what) { journal_.push_back(label_ + " " + what); }
    // Held by reference: the journal must outlive the recorder, including its OnDestroy during
    // engine teardown.
    std::vector<std::string>& journal_;
    std::string label_;
    int order_;
};

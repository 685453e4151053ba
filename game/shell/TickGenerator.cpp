#include "shell/TickGenerator.h"

TickGenerator* TickGenerator::instance = nullptr;

void TickGenerator::init(engine::Component* host) {
  // Deliberately never freed: countdowns held in static stores unregister
  // from it while the process exits.
  if (!instance) instance = new TickGenerator();
  instance->mb = host;
  startTick();
}

void TickGenerator::register_(const callback& cb) {
  if (instance) instance->updater.add(cb);
}

void TickGenerator::unregister(const callback& cb) {
  if (instance) instance->updater.remove(cb);
}

void TickGenerator::reset() {
  delete instance;
  instance = nullptr;
}

void TickGenerator::startTick() {
  if (engine::Component* host = instance->mb.get()) host->startRoutine(tickOn(1.0));
}

engine::Routine TickGenerator::tickOn(double delay) {
  if (instance) instance->updater.invoke();
  co_await engine::wait::seconds(delay);
  // A fresh routine per beat: the wait does not catch up, so beats drift
  // later by up to a frame each.
  if (instance) {
    if (engine::Component* host = instance->mb.get()) host->startRoutine(tickOn(delay));
  }
}

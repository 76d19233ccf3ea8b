#pragma once
// Holds the attribution back-ends, starts them once the ad SDK is up, announces the start and forwards
// named events and consent to every back-end. Events sent before the start are lost.
#include <string>
#include <vector>

#include "engine/Event.h"
#include "fennick/Mmp/MmpBaseManager.h"

namespace fennick {

class MmpManager : public BaseManager {
 public:
  engine::Event<> OnMmpsInit;
  engine::Ref<MmpBaseManager> tenjinManager;  // the back-end object of the root template (starts inactive)

  void Init();
  void SendEvent(const std::string& eventName);
  void SetConsent(bool consent);
  bool IsInit() const { return _isInit; }

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;

 private:
  std::vector<engine::Ref<MmpBaseManager>> _mmps;
  bool _isInit = false;
};

}  // namespace fennick

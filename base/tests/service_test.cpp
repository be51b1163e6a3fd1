// Replaceable services: the default object serves until another is installed,
// nullptr and the default object itself both restore the default, and an override
// puts back exactly the object that was installed before it, nested or not.
#include <gtest/gtest.h>

#include <string>

#include "qvxservice.h"

namespace {

// A service whose default answer names the object that gave it.
class Greeter {
 public:
  virtual ~Greeter() = default;
  virtual std::string greet() { return "default"; }
};

// A default object of a class of its own, as a seam's source file may have.
class LoudGreeter : public Greeter {
 public:
  std::string greet() override { return "DEFAULT"; }
};

class NamedGreeter : public Greeter {
 public:
  explicit NamedGreeter(std::string name) : name_(std::move(name)) {}
  std::string greet() override { return name_; }

 private:
  std::string name_;
};

// One seam, as a subsystem would offer it.
ServiceSlot<Greeter> g_slot;
Greeter& mGreeter() { return g_slot.get(); }
void mSetGreeter(Greeter* greeter) { g_slot.install(greeter); }

TEST(ServiceSlot, TheDefaultServesUntilAnotherIsInstalledAndNullRestoresIt) {
  EXPECT_EQ(mGreeter().greet(), "default");
  NamedGreeter first("first");
  mSetGreeter(&first);
  EXPECT_EQ(&mGreeter(), &first);
  NamedGreeter second("second");
  mSetGreeter(&second);
  EXPECT_EQ(mGreeter().greet(), "second");
  mSetGreeter(nullptr);
  EXPECT_EQ(mGreeter().greet(), "default");
}

TEST(ServiceSlot, InstallingTheDefaultObjectIsTheSameAsRestoringIt) {
  Greeter& defaultObject = mGreeter();
  NamedGreeter other("other");
  mSetGreeter(&other);
  mSetGreeter(&defaultObject);
  EXPECT_EQ(&mGreeter(), &defaultObject);
  EXPECT_EQ(mGreeter().greet(), "default");
}

TEST(ServiceSlot, TheDefaultObjectMayBeOfADerivedClass) {
  ServiceSlot<Greeter, LoudGreeter> slot;
  EXPECT_EQ(slot.get().greet(), "DEFAULT");
  NamedGreeter other("other");
  slot.install(&other);
  EXPECT_EQ(slot.get().greet(), "other");
  slot.install(nullptr);
  EXPECT_EQ(slot.get().greet(), "DEFAULT");
}

TEST(ServiceOverride, RestoresTheObjectInstalledBeforeItAtEveryDepth) {
  NamedGreeter outer("outer"), inner("inner");
  {
    ServiceOverride outerGuard(mGreeter, mSetGreeter, outer);
    EXPECT_EQ(mGreeter().greet(), "outer");
    {
      ServiceOverride innerGuard(mGreeter, mSetGreeter, inner);
      EXPECT_EQ(mGreeter().greet(), "inner");
    }
    EXPECT_EQ(mGreeter().greet(), "outer");
  }
  EXPECT_EQ(mGreeter().greet(), "default");
}

TEST(ServiceOverride, KeepsAnObjectInstalledWithoutAGuardOnceItEnds) {
  NamedGreeter installed("installed"), replacement("replacement");
  mSetGreeter(&installed);
  {
    ServiceOverride guard(mGreeter, mSetGreeter, replacement);
    EXPECT_EQ(mGreeter().greet(), "replacement");
  }
  EXPECT_EQ(mGreeter().greet(), "installed");
  mSetGreeter(nullptr);
}

}  // namespace

#include "elements/kit/group_container.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "elements/kit/hub.h"
#include "elements/kit/memory.h"
#include "recorder.h"

namespace rovenda {
namespace {

using test::Recorder;

// A group that passes outside input k on as its event k, answers data output
// k from a cell holding "inner k", and whose recorder reads data input k.
class EchoGroup : public GroupBase {
 public:
  EchoGroup(GroupPorts& ports, const Wiring& wiring)
      : GroupBase(ports),
        hub0(make<Hub>(1, 1)),
        hub1(make<Hub>(1, 1)),
        cell0(make<Memory>(Value::ofString("inner 0"))),
        cell1(make<Memory>(Value::ofString("inner 1"))) {
    wiring.connect(ports.inputEvent(0), hub0, 0);
    wiring.connect(ports.inputEvent(1), hub1, 0);
    wiring.connect(hub0.output(0), ports, 0);
    wiring.connect(hub1.output(0), ports, 1);
    wiring.connect(ports.dataOutput(0), cell0, 0);
    wiring.connect(ports.dataOutput(1), cell1, 0);
  }

  Hub& hub0;
  Hub& hub1;
  Memory& cell0;
  Memory& cell1;
};

struct Outside {
  DeliverySwitch delivery;
  Wiring wiring{&delivery};
  GroupContainer container{2, 2, 2, 2};
  EchoGroup& group = container.build<EchoGroup>(wiring);
  Memory outer0{Value::ofString("outer 0")};
  Memory outer1{Value::ofString("outer 1")};
  Recorder events;

  Outside() {
    wiring.connect(container.event(0), events, 0);
    wiring.connect(container.event(1), events, 1);
    wiring.connect(container.dataInput(0), outer0, 0);
    wiring.connect(container.dataInput(1), outer1, 0);
  }
};

TEST(GroupContainer, PassesInputsEventsAndDataBothWays) {
  Outside o;
  o.delivery.turnOn();

  o.container.input(1, Value::ofString("b"));
  o.container.input(0, Value::ofString("a"));
  ASSERT_EQ(o.events.calls.size(), 2u);
  EXPECT_EQ(o.events.calls[0].point, 1);
  EXPECT_EQ(o.events.calls[1].point, 0);
  EXPECT_EQ(o.events.texts(), (std::vector<std::string>{"b", "a"}));

  EXPECT_EQ(o.container.data(0, Value{}).string, "inner 0");
  EXPECT_EQ(o.container.data(1, Value{}).string, "inner 1");
  EXPECT_EQ(o.container.ports().data(0, Value{}).string, "outer 0");
  EXPECT_EQ(o.container.ports().data(1, Value{}).string, "outer 1");
}

TEST(GroupContainer, NothingPassesBeforeDeliveryIsOn) {
  Outside o;
  o.container.input(0, Value::ofString("a"));
  o.container.ports().input(1, Value::ofString("b"));
  EXPECT_TRUE(o.events.calls.empty());
  EXPECT_TRUE(o.container.data(0, Value{}).isNoValue());
  EXPECT_TRUE(o.container.ports().data(0, Value{}).isNoValue());

  o.delivery.turnOn();
  o.container.input(0, Value::ofString("a"));
  EXPECT_EQ(o.events.texts(), (std::vector<std::string>{"a"}));
}

TEST(GroupContainer, PointsBeyondItsCountsAreInert) {
  Outside o;
  o.delivery.turnOn();
  o.container.input(2, Value::ofString("x"));
  o.container.input(-1, Value::ofString("x"));
  o.container.ports().input(2, Value::ofString("x"));
  EXPECT_TRUE(o.events.calls.empty());
  EXPECT_TRUE(o.container.data(2, Value{}).isNoValue());
  EXPECT_TRUE(o.container.ports().data(-1, Value{}).isNoValue());
}

TEST(GroupContainer, BuildsItsGroupOnlyOnce) {
  Outside o;
  EXPECT_THROW(o.container.build<EchoGroup>(o.wiring), std::logic_error);
  o.delivery.turnOn();
  o.container.input(0, Value::ofString("still wired"));
  EXPECT_EQ(o.events.texts(), (std::vector<std::string>{"still wired"}));
}

// An event fired into a group goes straight past the faces that only pass
// it on; every later connection, anywhere on the way, still counts, and so
// does each delivery switch on the way.
TEST(GroupContainer, EventsThroughItsFacesFollowEveryNewLinkAndSwitch) {
  Outside o;
  EventLink send;
  o.wiring.connect(send, o.container, 0);
  EventLink ungated;
  ungated.connect(o.container, 1);
  o.wiring.connect(o.container.ports().inputEvent(1), o.events, 9);  // straight through
  send.fire(Value::ofString("before"));
  ungated.fire(Value::ofString("before"));  // the group's own link is still off
  o.delivery.turnOn();
  send.fire(Value::ofString("a"));

  o.wiring.connect(o.container.event(0), o.events, 5);  // behind the group's hub
  send.fire(Value::ofString("b"));
  o.wiring.connect(o.container.ports().inputEvent(0), o.events, 7);  // inside, past the hub
  send.fire(Value::ofString("c"));
  o.container.ports().inputEvent(0) = EventLink{};  // unlinked inside
  send.fire(Value::ofString("lost"));

  DeliverySwitch own;
  EventLink gated;
  gated.connect(o.container, 1, &own);
  gated.fire(Value::ofString("held"));
  own.turnOn();
  gated.fire(Value::ofString("d"));

  ASSERT_EQ(o.events.calls.size(), 4u);
  EXPECT_EQ(o.events.texts(), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(o.events.calls[0].point, 0);
  EXPECT_EQ(o.events.calls[1].point, 5);
  EXPECT_EQ(o.events.calls[2].point, 7);
  EXPECT_EQ(o.events.calls[3].point, 9);
}

// Writes its name into a shared log when it is freed, and fires the group's
// event 0 through the ports while being freed.
class Noted : public Element {
 public:
  Noted(std::vector<std::string>& log, std::string name, GroupPorts& ports)
      : log_(log), name_(std::move(name)), ports_(ports) {}
  ~Noted() override {
    log_.push_back(name_);
    ports_.input(0, Value::ofString(name_));
  }

 private:
  std::vector<std::string>& log_;
  std::string name_;
  GroupPorts& ports_;
};

class NotedGroup : public GroupBase {
 public:
  NotedGroup(GroupPorts& ports, std::vector<std::string>& log) : GroupBase(ports) {
    for (const char* name : {"first", "second", "third"}) make<Noted>(log, name, ports);
  }
};

TEST(GroupContainer, FreesTheGroupsElementsInReverseOrderAndThePortsLast) {
  std::vector<std::string> log;
  Recorder events;
  {
    GroupContainer container(0, 1, 0, 0);
    container.event(0).connect(events, 0);
    container.build<NotedGroup>(log);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"third", "second", "first"}));
  EXPECT_EQ(events.texts(), log);  // the ports still worked while the group was freed
}

}  // namespace
}  // namespace rovenda

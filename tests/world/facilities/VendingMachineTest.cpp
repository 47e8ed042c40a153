// Vending machines: the bonus a shopper leaves, its collection by a tap (pay, popup, task count) and added machines.
#include <gtest/gtest.h>

#include <cmath>

#include "data/economy/PLDataMgr.h"
#include "data/state/GameDataMgr.h"
#include "engine/presentation/TextMesh.h"
#include "framework/text/BigData.h"
#include "framework/text/BigInteger.h"
#include "support/UIRoot.h"
#include "ui/UIManager.h"
#include "world/facilities/FacilityTest.h"
#include "world/facilities/VendingMachineMgr.h"

namespace prison {
namespace {

using engine::GameObject;
using engine::Vector3;

// Drives the layout's single vending machine in two ways: by sending a prisoner to shop, or by
// calling CreateOnceMoney and OnClick directly. The exact count of one is asserted because the
// tests take vm as the first machine and measure added ones from it.
class VendingMachineTest : public testing::FacilityTest {
protected:
    void SetUp() override {
        FacilityTest::SetUp();
        mgr = VendingMachineMgr::Instance.get();
        ASSERT_NE(mgr, nullptr);
        ASSERT_EQ(mgr->GetVMCount(), 1);
        vm = mgr->vms[0].get();
        // The callback is bound to the events component, which the base SetUp creates, so that
        // call has to come first.
        EventCenter::AddListener(EventDefine::vendFetched, CallBack<>::Bind(events, &fetched, [this] { ++fetched; }));
    }
    // Looks for an active direct child with the effect's name, so the visible bonus is checked
    // separately from the isEffect flag.
    static bool HasBonus(const VendingMachine* m) {
        for (GameObject* c : m->gameObject()->children())
            if (c->name() == VendingMachine::kBonusEffect && c->activeSelf()) return true;
        return false;
    }

    VendingMachineMgr* mgr = nullptr;
    VendingMachine* vm = nullptr;
    int fetched = 0;
};

TEST_F(VendingMachineTest, AShopperLeavesABonusUnlessOneWaits) {
    events->Watch(EventDefine::ArriveTheVendingMachine);
    Prisoner* p = NewPrisoner();
    EventCenter::Send<EventDefine::ArrangePrisonToVendingMachine>(p);
    ASSERT_TRUE(WaitFor([&] { return events->Count(EventDefine::ArriveTheVendingMachine, p) > 0; }, 20));
    const double arrived = *events->FirstTime(EventDefine::ArriveTheVendingMachine, p);
    ASSERT_TRUE(WaitFor([&] { return vm->isEffect; }, 10, "the bonus"));
    // The clock is read once the wait sees the flag, so the 0.1 s tolerance has to cover frame
    // steps.
    EXPECT_NEAR(engine::Time::timeAsDouble() - arrived, vm->showTime, 0.1);
    EXPECT_TRUE(HasBonus(vm));
    const Vector3 fx = vm->vm_effect->position();
    EXPECT_FLOAT_EQ(fx.y, 4.0f);
    EXPECT_FLOAT_EQ(fx.x, vm->transform()->position().x);

    // A second shopper leaves the waiting bonus as it is.
    const GameObject* first = vm->vm_effect->gameObject();
    Prisoner* q = NewPrisoner(1);
    driver.runFor(1);
    EventCenter::Send<EventDefine::ArrangePrisonToVendingMachine>(q);
    ASSERT_TRUE(WaitFor([&] { return q->shoppingTime == 1; }, 20, "the second shopping"));
    // The extra four seconds give a late second bonus time to appear before the checks below.
    driver.runFor(4);
    // An unchanged pointer rules out a replaced effect, and the count below rules out an added
    // one. That count includes inactive children, which HasBonus would skip.
    EXPECT_EQ(vm->vm_effect->gameObject(), first);
    int bonuses = 0;
    for (GameObject* c : vm->gameObject()->children()) bonuses += c->name() == VendingMachine::kBonusEffect;
    EXPECT_EQ(bonuses, 1);
}

// A collection pays what all lines earn in 5 to 20 whole seconds, shows it for 1 s, sends one
// vendFetched and counts for the vending task.
TEST_F(VendingMachineTest, ACollectionPaysShowsAndCounts) {
    PLDataMgr* pl = PLDataMgr::Instance.get();
    GameDataMgr* gd = GameDataMgr::Instance.get();
    ASSERT_TRUE(pl && gd);
    ASSERT_TRUE(pl->BuildAProductLine(0));
    // Without a positive profit, a payment of zero would match every candidate in the loop below.
    ASSERT_GT(pl->GetAllLinesProfitForAWhile(5, false), 0.0);
    gd->data.vendTargetTimes = 2;
    gd->data.vendTimes = 0;
    vm->OnClick(); // nothing waits yet
    EXPECT_EQ(fetched, 0);

    // Puts the bonus on the machine at once, without a shopper having to walk there.
    mgr->CreateOnceMoney();
    ASSERT_TRUE(vm->isEffect);
    const BigInteger before = gd->GetPlayerDollars();
    vm->OnClick();
    const BigInteger paid = gd->GetPlayerDollars() - before;
    bool matches = false;
    // The number of seconds paid for isn't read from the machine, so each of the 16 candidates is
    // tried. If 7 s were paid, the pass with t = 7 sets matches, and the |= keeps it set through t
    // = 20.
    for (int t = 5; t <= 20; ++t)
        matches |= paid == BigInteger::FromDouble(pl->GetAllLinesProfitForAWhile(static_cast<float>(t), false));
    EXPECT_TRUE(matches) << paid.ToString();
    EXPECT_EQ(fetched, 1);
    EXPECT_EQ(gd->data.vendTimes, 1);
    EXPECT_FALSE(vm->isEffect);
    EXPECT_FALSE(HasBonus(vm));
    ASSERT_TRUE(vm->money_up);
    EXPECT_TRUE(vm->money_up->activeSelf());
    EXPECT_EQ(vm->money_up->GetComponentInChildren<engine::TextMesh>(true)->text,
              BigData::FormatBigInteger(paid, true));
    // The two runs bracket the popup's end: still shown at 0.9 s, gone by 1.1 s.
    driver.runFor(0.9f);
    EXPECT_TRUE(vm->money_up->activeSelf());
    driver.runFor(0.2f);
    EXPECT_FALSE(vm->money_up->activeSelf());

    vm->OnClick(); // collected already
    EXPECT_EQ(fetched, 1);
}

// The first click removes the tagged highlight and, after a delay, opens the next step under the
// UI root, which therefore has to exist before the click.
TEST_F(VendingMachineTest, TheTutorialsHighlightGoesWithTheFirstCollection) {
    GameObject* highlight = GameObject::Create("Highlight");
    highlight->setTag(VendingMachine::kGuideTag);
    prison::UIManager* ui = prison::testing::MakeUIRoot();
    ASSERT_NE(ui, nullptr);
    mgr->CreateOnceMoney();
    vm->OnClick();
    // Destruction is deferred, so the mark is read here, before the driver runs further frames.
    EXPECT_TRUE(highlight->isDestroyPending());
    // Nothing may be open at 0.4 s and the step must be there by 0.6 s, which places the opening
    // between the two.
    driver.runFor(0.4f);
    EXPECT_TRUE(ui->system->children().empty());
    driver.runFor(0.2f);
    ASSERT_EQ(ui->system->children().size(), 1u) << "the next tutorial step";
    EXPECT_EQ(ui->system->children()[0]->name(), "Guide/GuideSafetyLevel1");
}

// Machines 2 to 4 stand 13, 26 and 39 units toward -x from the first; a fifth adds nothing.
TEST_F(VendingMachineTest, MachinesAreAddedUpToFour) {
    const Vector3 first = vm->transform()->position();
    // With one machine present, the first three calls bring the count to four and the last one
    // meets the limit.
    for (int i = 0; i < 4; ++i) mgr->createVM();
    ASSERT_EQ(mgr->GetVMCount(), 4);
    for (int k = 1; k < 4; ++k) {
        const VendingMachine* m = mgr->vms[k].get();
        // The index is zero-based and the names start at one: k = 2 is vm_3, 26 units from the
        // first.
        EXPECT_EQ(m->gameObject()->name(), "vm_" + std::to_string(k + 1));
        EXPECT_NEAR(m->transform()->position().x, first.x - 13.0f * k, 1e-3f);
        EXPECT_NEAR(m->transform()->position().z, first.z, 1e-3f);
        EXPECT_EQ(m->gameObject()->tag(), "VM");
        // An added machine's work point must refer to that machine, not to the first one.
        EXPECT_EQ(m->workPoint->ownGameObj.get(), m->gameObject());
    }
}

// Deactivating the machine takes it out of the manager's count, while the object stays alive so
// its flag can still be read afterwards.
TEST_F(VendingMachineTest, OnceMoneyWithoutAMachineDoesNothing) {
    vm->gameObject()->SetActive(false);
    ASSERT_EQ(mgr->GetVMCount(), 0);
    mgr->CreateOnceMoney();
    EXPECT_FALSE(vm->isEffect);
}

} // namespace
} // namespace prison

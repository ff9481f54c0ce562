// A module that links another module beside it, makes a vessel of that module's class and uses
// it through the class; its sources name their headers in another case than the files.
#include "tests/samples/SamplesWorld.h"

namespace {

using Stack = SamplesWorld;

TEST_F(Stack, MakesItsTankOfTheLinkedModuleAndReadsItThroughItsClass) {
    OBJHANDLE stack = Make("Stack", "SampleStack");
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(Events("stack"),
              std::vector<std::string>{"stack tank=Stack-Tank class=SampleTank reserve=3000"});
    OBJHANDLE tank = oapiGetVesselByName(const_cast<char*>("Stack-Tank"));
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(oapiGetMass(tank), 3500.0);
    VECTOR3 rel;
    oapiGetRelativePos(tank, stack, &rel);
    EXPECT_NEAR(rel.z, 20.0, 1e-6);
}

}  // namespace

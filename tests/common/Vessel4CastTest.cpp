// The cast of a vessel object to a module's class, and the caster that keeps its answers by the
// object's type: it answers as the cast does for every type it meets, again and again, wherever
// the class's part lies in the object and after more types than it keeps.
#include <gtest/gtest.h>

#include <vector>

#include "common/Vessel4Cast.h"
#include "tests/support/TempTree.h"
#include "tests/support/TestVessels.h"

namespace {

using QERN::internal::Vessel4Cast;
using QERN::internal::Vessel4Caster;

// The class cast to, as a cargo module's vessel class is.
class Wanted : public VESSEL4 {
public:
    using VESSEL4::VESSEL4;
    virtual int Kind() const { return 0; }
};

// Classes of it, each its own type; the second kind puts another base first, so that the part
// cast to lies away from the object's start.
template <int N>
class Plain : public Wanted {
public:
    using Wanted::Wanted;
    int Kind() const override { return N; }
};

struct Padding {
    virtual ~Padding() = default;
    double words[3] = {};
};

template <int N>
class Shifted : public Padding, public Wanted {
public:
    using Wanted::Wanted;
    int Kind() const override { return 100 + N; }
};

// A VESSEL4 of no such class.
template <int N>
class Other : public VESSEL4 {
public:
    using VESSEL4::VESSEL4;
};

TEST(Vessel4Caster, AnswersAsTheCastForEveryTypeItMeets) {
    TempTree tree;
    tree.Write("Config/Vessels/Plain.cfg", "Size = 2\n");
    tree.Open();
    OBJHANDLE handle = CreateLandedVessel("Plain1", "Plain");
    ASSERT_NE(handle, nullptr);

    // Twelve types, more than the caster keeps, and a VESSEL of the first generation.
    Plain<1> p1(handle);
    Plain<2> p2(handle);
    Plain<3> p3(handle);
    Shifted<1> s1(handle);
    Shifted<2> s2(handle);
    Shifted<3> s3(handle);
    Other<1> o1(handle);
    Other<2> o2(handle);
    Other<3> o3(handle);
    Other<4> o4(handle);
    Other<5> o5(handle);
    Other<6> o6(handle);
    VESSEL first(handle);
    const std::vector<VESSEL*> vessels = {&p1, &s1, &o1, &p2, &o2, &s2,    &o3,
                                          &o4, &p3, &o5, &s3, &o6, &first, nullptr};
    ASSERT_NE(static_cast<void*>(static_cast<VESSEL*>(&s1)), static_cast<void*>(&s1));

    Vessel4Caster<Wanted> cast;
    for (int round = 0; round < 3; ++round) {
        for (VESSEL* vessel : vessels) {
            EXPECT_EQ(cast(vessel), Vessel4Cast<Wanted>(vessel)) << "round " << round;
        }
    }
    EXPECT_EQ(cast(&s2)->Kind(), 102);
    EXPECT_EQ(cast(&p3)->Kind(), 3);
    EXPECT_EQ(cast(&o1), nullptr);
    // Through the list: asked for the plain VESSEL directly, an optimising compiler follows the
    // cast past the version test that keeps it out and warns of bounds it never reaches.
    EXPECT_EQ(cast(vessels[12]), nullptr);
}

}  // namespace

// The interface classes' defaults and the handle conversions, compiled into the test.
#include <gtest/gtest.h>

#include <type_traits>

#include "plugin_api/plugin_interface.h"

namespace {

TEST(Interface, PlainPluginAnswersEveryDefault) {
  InternalsPlugin plugin;
  double value = 42.0;
  EXPECT_FALSE(plugin.ReadControl("Camera_YawLeft", value));
  EXPECT_EQ(value, 42.0);
  EXPECT_EQ(plugin.HostIntegerQuery(), 0);
  EXPECT_FALSE(plugin.HostQueryA());
  EXPECT_FALSE(plugin.HostQueryB());
  EXPECT_FALSE(plugin.HostQueryC());
  EXPECT_FALSE(plugin.WantsViewInfo());
  EXPECT_FALSE(plugin.ProvidesInputs());
}

// Under the GNU C++ ABI that this build uses, the empty PluginObject base shares the
// object's address (offset 0), so here the handle is the object's own address. The
// release DLL follows Microsoft's ABI, where it lies 8 bytes in; the Windows suite checks
// that offset (windows.msvc_abi_check) and calls every operation through it.
TEST(Interface, HandleLiesAtTheObjectsAddressAndConvertsBack) {
  struct Probe : InternalsPluginV01 {
    int marker = 7;
  };
  Probe probe;
  PluginObject* handle = &probe;
  EXPECT_EQ(static_cast<void*>(handle), static_cast<void*>(&probe)) << "offset 0 under the GNU ABI";
  EXPECT_EQ(static_cast<Probe*>(static_cast<InternalsPlugin*>(handle)), &probe);
  static_assert(std::has_virtual_destructor<InternalsPlugin>::value, "deleted through the base");
  static_assert(std::is_empty<PluginObject>::value, "the handle's class holds nothing");
  static_assert(!std::is_polymorphic<PluginObject>::value, "the handle's class has no vtable");
}

}  // namespace

#pragma once
// How a manifest attribute is written: plain, in the Android namespace, as a namespace declaration or in the
// Android tools namespace.
namespace fennick {

enum class QBAttributeType : int {
  None = 0,     // plain attribute
  Android = 1,  // attribute in the Android manifest namespace
  Xmlns = 2,    // namespace declaration ("xmlns:" + name)
  Tools = 3,    // attribute in the Android tools namespace
};

}  // namespace fennick

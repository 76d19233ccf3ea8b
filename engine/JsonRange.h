#pragma once
// Range checks before a JSON value is converted to C++ numbers: the JSON library converts a number that
// is outside the target's range with a plain cast (undefined behaviour for a float, a wrapped value for an
// integer), so readers of outside text check first and answer a neutral value.
#include <cstdint>
#include <limits>
#include <map>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class JsonRange {
 public:
  // Whether j, a JSON number, converts to the arithmetic type T without leaving T's range (a fraction is
  // cut toward zero, as the library does). Anything that is not a number fits: its own checks apply.
  // Floating-point targets take every number (an overflow gives an infinity).
  template <class T>
  static bool Number(const nlohmann::json& j) {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
      using Limits = std::numeric_limits<T>;
      constexpr auto max = static_cast<std::uint64_t>(Limits::max());
      constexpr auto min = static_cast<std::int64_t>(Limits::min());
      if (j.is_number_unsigned()) return j.get<std::uint64_t>() <= max;
      if (j.is_number_integer()) {
        const std::int64_t v = j.get<std::int64_t>();
        return v >= min && (v < 0 || static_cast<std::uint64_t>(v) <= max);
      }
      if (j.is_number_float()) {
        const double d = j.get<double>();
        return d > static_cast<double>(Limits::min()) - 1.0 && d < static_cast<double>(Limits::max()) + 1.0;
      }
    }
    return true;
  }

  // Whether every number in j fits where the library's conversion to T puts it: T itself when arithmetic,
  // the elements of a std::vector, the values (and keys given as pairs) of a std::map. Other types fit.
  template <class T>
  static bool Fits(const nlohmann::json& j) {
    if constexpr (std::is_arithmetic_v<T>) {
      return Number<T>(j);
    } else if constexpr (IsVector<T>::value) {
      if (!j.is_array()) return true;
      for (const nlohmann::json& e : j)
        if (!Fits<typename T::value_type>(e)) return false;
      return true;
    } else if constexpr (IsMap<T>::value) {
      using K = typename T::key_type;
      using V = typename T::mapped_type;
      if (j.is_object()) {
        for (const nlohmann::json& e : j)
          if (!Fits<V>(e)) return false;
      } else if (j.is_array()) {  // the library reads other keys from [key, value] pairs, either one first
        for (const nlohmann::json& e : j)
          if (e.is_array() && ((e.size() > 0 && !Fits<K>(e[0])) || (e.size() > 1 && !Fits<V>(e[1])))) return false;
      }
      return true;
    } else {
      return true;
    }
  }

 private:
  template <class T>
  struct IsVector : std::false_type {};
  template <class U, class A>
  struct IsVector<std::vector<U, A>> : std::true_type {};
  template <class T>
  struct IsMap : std::false_type {};
  template <class K, class V, class C, class A>
  struct IsMap<std::map<K, V, C, A>> : std::true_type {};
};

}  // namespace engine

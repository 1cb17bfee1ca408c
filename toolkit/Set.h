#pragma once

#include <cstdint>
#include <initializer_list>

namespace tk {

// A small set of the values of an unscoped enumeration whose values are 0 .. 31, the shape of
// the flag sets the controls speak (shift state, anchors, owner-draw state). Values are added
// and removed by name: Set<TShiftKind>{ssLeft, ssShift}.Contains(ssShift).
template <class E>
class Set {
 public:
  constexpr Set() = default;
  constexpr Set(std::initializer_list<E> values) {
    for (E v : values) FBits |= Bit(v);
  }

  constexpr bool Contains(E v) const { return (FBits & Bit(v)) != 0; }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr Set& Include(E v) {
    FBits |= Bit(v);
    return *this;
  }
  constexpr Set& Exclude(E v) {
    FBits &= ~Bit(v);
    return *this;
  }
  constexpr Set With(E v) const { return Set(*this).Include(v); }
  constexpr Set Without(E v) const { return Set(*this).Exclude(v); }
  constexpr uint32_t Bits() const { return FBits; }
  static constexpr Set FromBits(uint32_t bits) {
    Set s;
    s.FBits = bits;
    return s;
  }

  constexpr Set operator|(Set o) const { return FromBits(FBits | o.FBits); }
  constexpr Set operator&(Set o) const { return FromBits(FBits & o.FBits); }
  friend constexpr bool operator==(Set a, Set b) { return a.FBits == b.FBits; }

 private:
  static constexpr uint32_t Bit(E v) { return uint32_t{1} << static_cast<unsigned>(v); }
  uint32_t FBits = 0;
};

}  // namespace tk

// The exact decision for a root that lies too close to a rounding boundary for its double-double
// estimate to tell which way it rounds. Rare, and slow: exact integer arithmetic.
#pragma once

namespace quadratic {

// Which root of a·x² + b·x + c = 0 is meant: the larger or the smaller of the two.
enum class RootSide { kLarger, kSmaller };

// The exact root (of the given side, of an equation with two distinct real roots and finite
// coefficients) rounded to nearest, ties to even, given `rounded`, the estimate rounded, and
// `direction` (+1 or −1), the side of `rounded` on which the estimate lies. The root is then
// `rounded` or its neighbour that way: the sign of f at the midpoint between the two, and of f'
// there (which tells on which side of the vertex it lies), decide, evaluated exactly. A root
// exactly at the midpoint goes to the one of the two with the even last bit. An infinite
// `rounded` is returned as it is.
double settle_near_tie(double a, double b, double c, RootSide side, double rounded, int direction);

}  // namespace quadratic

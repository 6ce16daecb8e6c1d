// The exact decision for a root that lies too close to a rounding boundary for its double-double
// estimate to tell which way it rounds. Rare, and slow: exact integer arithmetic.
#pragma once

namespace quadratic {

// Which root of a·x² + b·x + c = 0 is meant: the larger or the smaller of the two.
enum class RootSide { kLarger, kSmaller };

// The exact root (of the given side, of an equation with two distinct real roots and finite
// coefficients) rounded to nearest, ties to even, given the two neighbouring doubles `one` and
// `other` between which it lies (an infinity counts as the neighbour of the largest double):
// the sign of f at their midpoint, and of f' there (which tells on which side of the vertex it
// lies), decide, evaluated exactly. A root exactly at the midpoint goes to the one of the two
// with the even last bit.
double settle_near_tie(double a, double b, double c, RootSide side, double one, double other);

// The imaginary part √(4ac − b²)/(2|a|) of the complex roots (finite coefficients, 4ac > b²)
// rounded the same way, given its two neighbouring doubles: 4a²y² + b² − 4ac grows with y > 0
// and is 0 at the part, so its sign at the midpoint, evaluated exactly, decides.
double settle_imaginary_tie(double a, double b, double c, double one, double other);

}  // namespace quadratic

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

// The same evaluations at a double, for the directions other than to nearest (root_sides.h):
// each returns the sign of the exact value less `point`, −1, 0 or +1.
//   root_against         the root of the given side (as for settle_near_tie);
//   imaginary_against    the imaginary part (as for settle_imaginary_tie), for point ≥ 0;
//   quotient_against     −q/(2^doubling·p), the root of 2^doubling·p·x + q = 0, for p ≠ 0 and
//                        doubling 0 or 1.
int root_against(double a, double b, double c, RootSide side, double point);
int imaginary_against(double a, double b, double c, double point);
int quotient_against(double p, int doubling, double q, double point);

// The sign of root − m for the root of the given side, from the signs of g = sign(a)·f and of
// g' = sign(a)·f' at m: g is convex, negative between the roots and positive beyond them, and
// the vertex lies strictly between the roots.
int root_against_signs(RootSide side, int value, int slope);

}  // namespace quadratic

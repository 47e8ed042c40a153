// Forward declarations of the classes that events carry as arguments.
#pragma once

namespace engine {
enum class KeyCode : int;
class Transform;
} // namespace engine

namespace prison {
class BigInteger;
class Car;
class Point;
class Prisoner;
class ProLine;
} // namespace prison

#include "flight_model.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "bench_system.h"
#include "plan_reader.h"
#include "variable_names.h"

namespace {

constexpr double pi = 3.141592653589793;
// Nautical miles in one radian of arc: 60 NM per degree.
constexpr double nmPerRadian = 10800.0 / pi;
// A point closer than this to the end of a step counts as reached within it.
constexpr double passToleranceNm = 1e-6;

double radians(double degrees) {
    return degrees * pi / 180.0;
}

double degrees(double radians) {
    return radians * 180.0 / pi;
}

// Brings a course into 0 up to but not including 360. fmod keeps the sign, so -10 stays -10 and
// needs the added turn to become 350.
double normalisedCourse(double course) {
    const double wrapped = std::fmod(course, 360.0);
    return wrapped < 0.0 ? wrapped + 360.0 : wrapped;
}

// The result runs from -180 up to but not including 180: 190 becomes 370, wraps to 10 and returns
// -170.
double normalisedLongitude(double longitude) {
    double wrapped = std::fmod(longitude + 180.0, 360.0);
    if (wrapped < 0.0) {
        wrapped += 360.0;
    }
    return wrapped - 180.0;
}

bool hasNumber(const std::string& name) {
    const auto value = findSimVariable(name, 0);
    return value && !value->isText;
}

// The point reached by flying distanceNm from a point on the great circle of the given course.
void moveAlongCourse(double& latitude, double& longitude, double course, double distanceNm) {
    const double phi1 = radians(latitude);
    const double lambda1 = radians(longitude);
    const double theta = radians(course);
    const double delta = distanceNm / nmPerRadian;
    const double sinPhi2 =
        std::sin(phi1) * std::cos(delta) + std::cos(phi1) * std::sin(delta) * std::cos(theta);
    // Rounding can push the sine just past 1 near a pole, where asin would give NaN.
    const double phi2 = std::asin(std::clamp(sinPhi2, -1.0, 1.0));
    const double lambda2 = lambda1 + std::atan2(std::sin(theta) * std::sin(delta) * std::cos(phi1),
                                                std::cos(delta) - std::sin(phi1) * std::sin(phi2));
    latitude = degrees(phi2);
    longitude = normalisedLongitude(degrees(lambda2));
}

void setNumber(const char* name, double number) {
    setSimVariable(name, numberValue(number));
}

void setHeading(double course) {
    const double heading = normalisedCourse(course);
    if (hasNumber(magneticHeadingName)) {
        // The variation has to be taken before the true heading is overwritten. With magnetic 95
        // and true 90, a new course of 180 gives magnetic 185. A pair astride north, such as 1 and
        // 359, gives -358, which the wrapping puts right.
        const double variation = simNumber(magneticHeadingName) - simNumber(trueHeadingName);
        setNumber(magneticHeadingName, normalisedCourse(heading + variation));
    }
    setNumber(trueHeadingName, heading);
}

void burnFuel(double movingSeconds) {
    if (movingSeconds <= 0.0 || !hasNumber(fuelName)) {
        return;
    }
    const double before = simNumber(fuelName);
    const double after = std::max(0.0, before - fuelFlowPoundsPerHour * movingSeconds / 3600.0);
    setNumber(fuelName, after);
    // The weight drops by the fuel really burnt, not by the nominal flow, so a tank that runs dry
    // in the step takes off only what it still held.
    if (hasNumber(totalWeightName) && after < before) {
        setNumber(totalWeightName, simNumber(totalWeightName) - (before - after));
    }
}

} // namespace

double greatCircleDistanceNm(double lat1, double lon1, double lat2, double lon2) {
    const double phi1 = radians(lat1);
    const double phi2 = radians(lat2);
    const double dPhi = phi2 - phi1;
    const double dLambda = radians(lon2 - lon1);
    // The haversine form stays accurate for points close together, which the arrival test in
    // flyAircraft relies on. One degree along a meridian gives 60 NM.
    const double a = std::sin(dPhi / 2) * std::sin(dPhi / 2) + std::cos(phi1) * std::cos(phi2) *
                                                                   std::sin(dLambda / 2) *
                                                                   std::sin(dLambda / 2);
    return nmPerRadian * 2.0 * std::asin(std::sqrt(std::clamp(a, 0.0, 1.0)));
}

double initialCourseDegrees(double lat1, double lon1, double lat2, double lon2) {
    const double phi1 = radians(lat1);
    const double phi2 = radians(lat2);
    const double dLambda = radians(lon2 - lon1);
    const double y = std::sin(dLambda) * std::cos(phi2);
    const double x =
        std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(dLambda);
    return normalisedCourse(degrees(std::atan2(y, x)));
}

void loadGpsPlan(std::vector<GpsPoint> points) {
    simState.gpsPlan = std::move(points);
    if (!simState.gpsPlan.empty()) {
        setGpsWaypointCounter(simState.gpsPlan.size() >= 2 ? 1 : 0);
    }
}

bool loadFlightPlanFile(const std::string& gaugePath) {
    // The plan held before is given back before the new file is read.
    simState.gpsPlan = {};
    auto points = readPlanFile(benchNativePath(gaugePath));
    if (!points || points->empty()) {
        loadGpsPlan({});
        return false;
    }
    loadGpsPlan(std::move(*points));
    return true;
}

void installFlightPlanLoader() {
    // benchResetSystem drops this hook, so the loader has to be installed again after a reset.
    benchOnFlightPlanLoad([](const std::string& path) { loadFlightPlanFile(path); });
}

void flyAircraft(double seconds) {
    const std::vector<GpsPoint>& plan = simState.gpsPlan;
    const double speed = simNumber(airspeedName);
    // Written as a negation so that a NaN duration is turned away as well.
    if (plan.empty() || speed <= 0.0 || !(seconds > 0.0)) {
        return;
    }
    double latitude = simNumber(latitudeName);
    double longitude = simNumber(longitudeName);
    uint32_t counter = gpsWaypointCounter();
    // The speed is taken as knots: 360 for 10 seconds gives 1 NM. If the next point is 0.4 NM
    // ahead, the loop puts the aircraft on it and spends the other 0.6 NM towards the one after.
    double left = speed * seconds / 3600.0; // nautical miles still to fly in this step
    double flown = 0.0;
    std::optional<double> course;
    while (counter < plan.size()) {
        const GpsPoint& target = plan[counter];
        const double toTarget =
            greatCircleDistanceNm(latitude, longitude, target.latitude, target.longitude);
        if (toTarget <= left + passToleranceNm) {
            // The point is reached within the step: stand on it, arriving on the leg's course.
            if (toTarget > 0.0) {
                // A great circle's course changes along the way, so the arrival course is the
                // course from the point back to the old position, turned around. It must be worked
                // out before the position is overwritten; setHeading wraps a sum above 360.
                course =
                    initialCourseDegrees(target.latitude, target.longitude, latitude, longitude) +
                    180.0;
            }
            // The tolerance can accept a point slightly beyond the distance left, and the smaller
            // value keeps left from going negative.
            const double used = std::min(toTarget, left);
            left -= used;
            flown += used;
            latitude = target.latitude;
            longitude = target.longitude;
            if (counter + 1 >= plan.size()) {
                break; // the last point: the aircraft stops here
            }
            ++counter;
            continue;
        }
        course = initialCourseDegrees(latitude, longitude, target.latitude, target.longitude);
        moveAlongCourse(latitude, longitude, *course, left);
        flown += left;
        // The course flown at the end of the step, towards the same point.
        course = initialCourseDegrees(latitude, longitude, target.latitude, target.longitude);
        break;
    }
    // Nothing is written for an aircraft standing at the last point. A step that only passes a
    // point at zero distance still goes on, because the counter has moved.
    if (flown <= 0.0 && counter == gpsWaypointCounter()) {
        return;
    }
    setNumber(latitudeName, latitude);
    setNumber(longitudeName, longitude);
    setNumber(gpsLatitudeName, latitude);
    setNumber(gpsLongitudeName, longitude);
    if (course) {
        setHeading(*course);
    }
    setGpsWaypointCounter(counter);
    // Fuel is charged for the distance really flown: stopping at the last point after 0.4 NM at
    // 360 knots burns 4 seconds' worth, however long the step was.
    burnFuel(flown / speed * 3600.0);
}

void flyBetween(uint64_t fromMs, uint64_t toMs) {
    if (toMs > fromMs) {
        flyAircraft(static_cast<double>(toMs - fromMs) / 1000.0);
    }
}

GpsProgress gpsProgress() {
    GpsProgress progress;
    const std::vector<GpsPoint>& plan = simState.gpsPlan;
    progress.hasPlan = !plan.empty();
    progress.counter = gpsWaypointCounter();
    progress.pointCount = plan.size();
    // With no plan, or a counter beyond its end, the ident, distance and arrival flag keep their
    // defaults.
    if (progress.counter < plan.size()) {
        const GpsPoint& target = plan[progress.counter];
        progress.nextIdent = target.ident;
        progress.distanceNm = greatCircleDistanceNm(
            simNumber(latitudeName), simNumber(longitudeName), target.latitude, target.longitude);
        progress.arrived =
            progress.counter + 1 == plan.size() && progress.distanceNm <= passToleranceNm;
    }
    return progress;
}

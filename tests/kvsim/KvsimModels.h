// Pieces of model files the command-line host's tests write.
#pragma once

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

// A boss of `depth` on a sketch in the XY plane (its rectangles or circles).
inline nlohmann::json Extruded(const std::string& name, const nlohmann::json& sketch, double depth) {
    nlohmann::json profile = sketch;
    profile["origin"] = nlohmann::json::array({0.0, 0.0, 0.0});
    profile["normal"] = nlohmann::json::array({0.0, 0.0, 1.0});
    return {{"name", name},
            {"type", "Boss"},
            {"values", {{"Depth1", depth}, {"EndCondition1", 0}}},
            {"subFeatures", nlohmann::json::array({{{"name", name + "Sketch"}, {"type", "ProfileFeature"},
                                                    {"sketch", profile}}})}};
}

inline nlohmann::json EdgeAt(double x, double y, double z) {
    return nlohmann::json::array({nlohmann::json{{"edge", nlohmann::json::array({x, y, z})}}});
}

// Board: a 40 x 30 x 5 mm block whose 1 mm round R1 is suppressed in "Bare". Pin: a 2 mm
// pin, 10 mm long, with a chamfer Tip, in "Default" and "Short".
inline const char* const kBoard = "C:\\b\\Board.krvprt";
inline const char* const kPin = "C:\\b\\Pin.krvprt";

inline nlohmann::json BoardAndPin() {
    nlohmann::json board = {
        {"path", kBoard},
        {"type", "part"},
        {"configurations", {"Default", "Bare"}},
        {"features",
         nlohmann::json::array(
             {Extruded("Block", nlohmann::json::object({{"rectangles", nlohmann::json::array({nlohmann::json::array({0.0, 0.0, 0.04, 0.03})})}}),
                       0.005),
              {{"name", "R1"},
               {"type", "Fillet"},
               {"values", {{"Radius", 0.001}, {"Items", EdgeAt(0.0, 0.0, 0.0025)}}},
               {"suppressedIn", nlohmann::json::array({"Bare"})}}})}};
    nlohmann::json pin = {
        {"path", kPin},
        {"type", "part"},
        {"configurations", {"Default", "Short"}},
        {"features",
         nlohmann::json::array(
             {Extruded("Shaft", nlohmann::json::object({{"circles", nlohmann::json::array({nlohmann::json::array({0.0, 0.0, 0.001})})}}), 0.01),
              {{"name", "Tip"},
               {"type", "Chamfer"},
               {"values",
                {{"Type", 2}, {"Distance0", 0.0002}, {"Distance1", 0.0002}, {"ListA", EdgeAt(0.001, 0.0, 0.01)}}}}})}};
    return nlohmann::json::array({board, pin});
}

inline const char* const kSub = "C:\\b\\Sub.krvasm";

inline nlohmann::json Component(const std::string& name, const std::string& document,
                                const nlohmann::json& more = {}) {
    nlohmann::json c = {{"name", name}, {"document", document}};
    if (more.is_object()) c.update(more);
    return c;
}

// A component's "configurationIn" of one configuration.
inline nlohmann::json ShownIn(const std::string& in, const std::string& shown) {
    return nlohmann::json::object({{"configurationIn", nlohmann::json::object({{in, shown}})}});
}

inline nlohmann::json AssemblyOf(const std::string& path, const nlohmann::json& configurations,
                                 const nlohmann::json& components) {
    return {{"path", path}, {"type", "assembly"}, {"configurations", configurations}, {"components", components}};
}

// Sub, in "Default" and "Alt": Board-1 shows Bare in Alt, Board-2 is left out there.
inline nlohmann::json SubWithAlt(nlohmann::json components = nlohmann::json::array()) {
    components.push_back(Component("Board-1", kBoard, ShownIn("Alt", "Bare")));
    components.push_back(Component("Board-2", kBoard, nlohmann::json::object({{"skippedIn", nlohmann::json::array({"Alt"})}})));
    return AssemblyOf(kSub, {"Default", "Alt"}, components);
}

// A model file of the documents, the main one named.
inline nlohmann::json ModelOf(const std::string& main, const nlohmann::json& documents) {
    return {{"format", "kvsim-model"}, {"version", 1}, {"main", main}, {"documents", documents}};
}

// The model written to the file at path, which it gives back.
inline std::string WriteModelFile(const std::string& path, const nlohmann::json& model) {
    std::ofstream(path) << model.dump();
    return path;
}

// The Board and Pin parts, the documents given and the main one, written to the folder.
inline std::string WriteModel(const std::string& folder, const std::string& name,
                              const nlohmann::json& documents, const std::string& main) {
    nlohmann::json all = BoardAndPin();
    for (const nlohmann::json& d : documents) all.push_back(d);
    return WriteModelFile(folder + "/" + name + ".json", ModelOf(main, all));
}

// Decoding binary glTF files (tests/fixtures/make_models.py writes them).
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>

#include "app/ModelFile.h"

namespace {

std::vector<std::uint8_t> bytesOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const char* kTwoParts = "tests/fixtures/model_two_parts.glb";

TEST(ModelFile, FlattensTheSceneWithNodeTransformsAndColoursTimesFactors) {
    app::MeshData mesh = app::loadModelFile(kTwoParts);
    ASSERT_EQ(mesh.vertices.size(), 7u);
    ASSERT_EQ(mesh.indices.size(), 9u);
    // The quad, lifted by its node; vertex colour red times the factor (1, 0.5, 1, 1).
    EXPECT_EQ(mesh.vertices[0].position, glm::vec3(-0.5f, 0.5f, -0.5f));
    EXPECT_EQ(mesh.vertices[0].normal, glm::vec3(0, 1, 0));
    EXPECT_EQ(mesh.vertices[0].colour, glm::vec4(1, 0, 0, 1));
    // The triangle: moved +2 in x by its node, then mirrored by its parent; white, no colours in the file.
    EXPECT_EQ(mesh.vertices[4].position, glm::vec3(-2, 0, 0));
    EXPECT_EQ(mesh.vertices[5].position, glm::vec3(-3, 0, 0));
    EXPECT_EQ(mesh.vertices[4].colour, glm::vec4(1));
    // Every triangle winds outward, the mirrored one too; its missing normals are made from its face.
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto& a = mesh.vertices[mesh.indices[i]];
        const auto& b = mesh.vertices[mesh.indices[i + 1]];
        const auto& c = mesh.vertices[mesh.indices[i + 2]];
        EXPECT_GT(glm::dot(glm::cross(b.position - a.position, c.position - a.position), a.normal), 0) << i / 3;
    }
    EXPECT_EQ(mesh.vertices[6].normal, glm::vec3(0, 0, 1));
}

TEST(ModelFile, BadFilesAreErrorsNamingTheFileAndTheFault) {
    const struct {
        const char* file;
        const char* error;
    } cases[] = {
        {"tests/fixtures/model_bad_accessor.glb",
         "tests/fixtures/model_bad_accessor.glb: POSITION (accessor 0) runs past the end of its buffer view"},
        {"tests/fixtures/model_node_loop.glb",
         "tests/fixtures/model_node_loop.glb: nodes nest deeper than 64 (a loop?)"},
        {"tests/fixtures/render_scene.json", "tests/fixtures/render_scene.json: Invalid magic."},
        {"tests/fixtures/none.glb", "tests/fixtures/none.glb: cannot open the file"},
    };
    for (const auto& c : cases) {
        try {
            app::loadModelFile(c.file);
            ADD_FAILURE() << c.file << " decoded";
        } catch (const app::ModelFileError& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

// Any bytes give a mesh or a ModelFileError, never a crash (the sanitizer build checks the reads).
TEST(ModelFile, TruncatedAndScrambledFilesNeverCrash) {
    const auto whole = bytesOf(kTwoParts);
    for (std::size_t size = 0; size < whole.size(); ++size) {
        std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_THROW(app::decodeModel(cut), app::ModelFileError) << size << " bytes";
    }
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        auto scrambled = whole;
        for (int flips = 0; flips < 4; ++flips)
            scrambled[random() % scrambled.size()] = static_cast<std::uint8_t>(random());
        try {
            app::decodeModel(scrambled);
        } catch (const app::ModelFileError&) {
        }
    }
}

}  // namespace

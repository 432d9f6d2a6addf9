/*
 * Checks which colour a mesh renderer ends up drawing with when shared materials, private
 * instances and property blocks compete. Asking a renderer for material() gives it a private copy
 * to write to, while sharedMaterial() returns whatever it currently uses, copy included.
 * ResolveSurfaces() then combines that material with the block, if one is set, into final colours,
 * one surface per material. Most tests write through one route and then read the others to prove
 * that nothing leaked.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"

using namespace kv::engine;
using namespace kv::engine::render;

namespace {
const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};
const Color kGreen{0, 1, 0, 1};
}  // namespace

TEST(Material, InstanceOnWriteLeavesSharedMaterialAndOtherRenderersAlone) {
    Scene scene;
    auto shared = Material::Create("Red", kRed);
    auto& a = scene.CreateObject("a").AddComponent<MeshRenderer>(MeshKind::Sphere);
    auto& b = scene.CreateObject("b").AddComponent<MeshRenderer>(MeshKind::Sphere);
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);

    // The first material() call swaps in a copy before the colour is written, so the write cannot
    // reach the shared object that b still points to.
    a.material()->SetColor(Material::kBaseColor, kBlue);

    EXPECT_EQ(shared->GetColor(Material::kBaseColor), kRed);
    EXPECT_EQ(b.sharedMaterial(), shared);
    EXPECT_EQ(a.sharedMaterial()->GetColor(Material::kBaseColor), kBlue);
    EXPECT_EQ(a.sharedMaterial()->name(), "Red (Instance)");
    // The instance is made once: later accesses write the same copy.
    EXPECT_EQ(a.material(), a.material());
    EXPECT_NE(a.material(), shared);
}

TEST(Material, SettingASharedMaterialDropsTheInstanceAndAnArrayKeepsItsOrder) {
    Scene scene;
    auto red = Material::Create("Red", kRed);
    auto blue = Material::Create("Blue", kBlue);
    auto& r = scene.CreateObject("r").AddComponent<MeshRenderer>();
    r.SetSharedMaterial(red);
    r.material()->SetColor(Material::kBaseColor, kGreen);
    // The green copy of red has to be dropped here. The next material() call must then copy blue,
    // leaving the blue asset itself unchanged.
    r.SetSharedMaterial(blue);
    r.material()->SetColor(Material::kBaseColor, kGreen);
    EXPECT_EQ(blue->GetColor(Material::kBaseColor), kBlue);

    // The renderer holds a green instance of blue at this point. Surface 0 reading plain blue
    // shows that setting an array discards the instance too.
    r.SetSharedMaterials({blue, red});
    const auto surfaces = r.ResolveSurfaces();
    ASSERT_EQ(surfaces.size(), 2u);
    EXPECT_EQ(surfaces[0].base, kBlue);
    EXPECT_EQ(surfaces[1].base, kRed);
}

TEST(Material, CopiedRendererMakesItsOwnInstance) {
    Scene scene;
    auto shared = Material::Create("Red", kRed);
    auto& tpl = scene.CreateTemplate("piece");
    auto& original = tpl.AddComponent<MeshRenderer>();
    original.SetSharedMaterial(shared);
    // The template gets its private instance before it is copied. If the copy treated that
    // inherited instance as its own, the green write below would also recolour the template.
    original.material()->SetColor(Material::kBaseColor, kBlue);

    auto& copy = scene.Instantiate(tpl, nullptr);
    auto* r = copy.GetComponent<MeshRenderer>();
    r->material()->SetColor(Material::kBaseColor, kGreen);

    EXPECT_EQ(original.sharedMaterial()->GetColor(Material::kBaseColor), kBlue);
    EXPECT_EQ(r->sharedMaterial()->GetColor(Material::kBaseColor), kGreen);
}

TEST(Material, PropertyBlockOverridesMaterialOnEveryRendererItIsGiven) {
    Scene scene;
    auto shared = Material::Create("Red", kRed);
    // Set only on the material, never in the block, so the test can tell a merge by property from
    // a block that replaces the whole material.
    shared->SetColor(Material::kShadowColor, kBlue);
    MeshRenderer* renderers[3];
    // A reference to the pointer, so that the assignment fills the array instead of a loop copy.
    for (auto*& r : renderers) {
        r = &scene.CreateObject("part").AddComponent<MeshRenderer>();
        r->SetSharedMaterial(shared);
    }
    MaterialPropertyBlock block;
    block.SetColor(Material::kBaseColor, kGreen);
    renderers[0]->SetPropertyBlock(block);
    renderers[1]->SetPropertyBlock(block);
    block.SetColor(Material::kBaseColor, kBlue);  // the renderers keep the copy they were given

    for (int i = 0; i < 2; ++i) {
        const auto s = renderers[i]->ResolveSurfaces().at(0);
        EXPECT_EQ(s.base, kGreen);
        EXPECT_EQ(s.shadow, kBlue);  // not in the block: the material's value shows
    }
    // This renderer shares the material but got no block, so the green must not have been written
    // into the material.
    EXPECT_EQ(renderers[2]->ResolveSurfaces().at(0).base, kRed);
    EXPECT_EQ(shared->GetColor(Material::kBaseColor), kRed);

    MaterialPropertyBlock read;
    renderers[0]->GetPropertyBlock(read);
    EXPECT_EQ(read.GetColor(Material::kBaseColor), kGreen);

    // Setting an empty block counts as clearing: the renderer reports no block and the material's
    // red shows again.
    renderers[0]->SetPropertyBlock(MaterialPropertyBlock{});
    EXPECT_FALSE(renderers[0]->HasPropertyBlock());
    EXPECT_EQ(renderers[0]->ResolveSurfaces().at(0).base, kRed);
}

TEST(Material, ColourResolutionFallsBackByProperty) {
    Scene scene;
    auto& r = scene.CreateObject("r").AddComponent<MeshRenderer>();
    // No material: plain white, so the shape still shows.
    EXPECT_EQ(r.ResolveSurfaces().at(0).base, Color::White());

    // Built directly rather than through Create with a colour, so "_BaseColor" is absent and the
    // fallback to "_Color" can be seen.
    auto m = std::make_shared<Material>("Unlit");
    m->SetColor(Material::kColor, kRed);
    r.SetSharedMaterial(m);
    EXPECT_EQ(r.ResolveSurfaces().at(0).base, kRed);  // "_Color" stands in for a missing "_BaseColor"

    // A block's "_Color" does not beat the material's own "_BaseColor".
    m->SetColor(Material::kBaseColor, kBlue);
    MaterialPropertyBlock block;
    block.SetColor(Material::kColor, kGreen);
    r.SetPropertyBlock(block);
    // The property name is settled before the fallback: "_BaseColor" is looked for in the block
    // and the material first, and "_Color" counts only if both lack it.
    EXPECT_EQ(r.ResolveSurfaces().at(0).base, kBlue);
    EXPECT_EQ(r.ResolveTint(), kGreen);  // unlit things read "_Color" first
    // A missing property reads as clear, unlike a missing material, which draws white.
    EXPECT_EQ(m->GetColor("_Missing"), Color::Clear());
}

#pragma once
// What a Graphic draws with. The canvas renderer sets the current node before each Graphic's
// Draw: its rectangle in local space (origin at the pivot, canvas units, y up), the transform
// from local space to canvas space (position, scale, rotation about the pivot, all ancestors),
// and the alpha inherited from canvas groups. Sprite, texture and shape calls take rectangles in
// that local space; triangle lists take canvas-space vertices unless told otherwise. Clip
// rectangles are in canvas space and nest by intersection. Nothing here needs SDL; conversion to
// device pixels happens inside.

#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Mesh.h"
#include "platform/render/ScreenFit.h"
#include "platform/render/ShapeStyle.h"
#include "platform/render/SpriteGeometry.h"
#include "platform/render/Transform2D.h"

namespace platform {

class GameObject;
class RenderDevice;
class RgbaImage;
class Sprite;
class Texture;

enum class VertexSpace { Canvas, Local };

struct DrawStats {
  int drawCalls = 0;
  int triangles = 0;
  int culled = 0;  // draws skipped because they fell outside the clip
};

class DrawContext {
public:
  // A context drawing onto `device` with the canvas placed by `fit`.
  DrawContext(RenderDevice& device, const ScreenFit& fit);
  ~DrawContext();
  DrawContext(const DrawContext&) = delete;
  DrawContext& operator=(const DrawContext&) = delete;

  // [SECTION] Current node

  // Sets the node being drawn (renderer side).
  void SetNode(GameObject* node, Rect localRect, const Transform2D& localToCanvas, float alpha);
  GameObject* Node() const { return _node; }
  // The node's rectangle in local space.
  Rect LocalRect() const { return _localRect; }
  // The node's axis-aligned bounds in canvas space.
  Rect WorldRect() const { return _localToCanvas.Bounds(_localRect); }
  const Transform2D& LocalToCanvas() const { return _localToCanvas; }
  // Alpha inherited from canvas groups (multiplied into every draw).
  float Alpha() const { return _alpha; }
  // Device pixels per local unit: rasterise text at this scale to keep it crisp.
  float PixelsPerUnit() const;
  const ScreenFit& Fit() const { return _fit; }

  // [SECTION] Clipping

  // Narrows drawing to `canvasRect` (intersected with the current clip) until PopClip.
  void PushClip(Rect canvasRect);
  void PopClip();
  // The current clip in canvas space (the whole canvas when nothing narrows it).
  Rect Clip() const { return _clips.back(); }
  // True when nothing can be drawn (the clip is empty).
  bool ClipIsEmpty() const;

  // [SECTION] Drawing

  // Draws `sprite` into `dst` (local space) tinted by `tint`.
  void DrawSprite(const Sprite& sprite, Rect dst, Color tint, const SpriteDrawOptions& options = {});
  // Draws the part `uvRect` of `texture` (normalised, origin bottom-left; values past 0..1 tile
  // the texture) into `dst` (local space).
  void DrawTexture(const Texture& texture, Rect uvRect, Rect dst, Color tint);
  // Draws a CPU bitmap (text) into `dst` (local space), uploading changed pixels first.
  void DrawRgba(RgbaImage& image, Rect dst, Color tint);
  // Draws a rounded rectangle / ellipse into `dst` (local space), colours multiplied by `tint`.
  void DrawShape(const ShapeStyle& style, Rect dst, Color tint = Color::White());
  // Draws a triangle list; `texture` may be null for plain colours. Vertex uvs: (0,0) top-left.
  void DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                     VertexSpace space = VertexSpace::Canvas);
  void DrawMesh(const Mesh& mesh, const Texture* texture, VertexSpace space = VertexSpace::Local) {
    DrawTriangles(texture, mesh.vertices, mesh.indices, space);
  }
  // Outlines `dst` (local space) with lines `pixels` device pixels wide (debug drawing).
  void DrawOutline(Rect dst, Color color, float pixels = 1);

  const DrawStats& Stats() const { return _stats; }

private:
  struct Impl;
  // Culls by clip, converts to device pixels and submits.
  void Submit(const Texture* texture, const Vertex* vertices, size_t count, const int* indices, size_t indexCount,
              const Transform2D& toCanvas, Color tint, bool snap);
  bool Culled(const Transform2D& toCanvas, Rect local);
  void ApplyClip();

  std::unique_ptr<Impl> _impl;
  ScreenFit _fit;
  Transform2D _canvasToPixels;
  GameObject* _node = nullptr;
  Rect _localRect{};
  Transform2D _localToCanvas{};
  float _alpha = 1;
  std::vector<Rect> _clips;
  DrawStats _stats;
  Mesh _scratch;
};

}  // namespace platform

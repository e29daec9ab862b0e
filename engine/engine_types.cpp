#include "engine/engine_types.h"

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/content/routine_host.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/spring_joint2d.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/page_snap_strip.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/vertical_layout_group.h"

namespace engine {

void RegisterEngineTypes() {
  RegisterTypes<Animation, Animator>();
  RegisterTypes<AudioSource>();
  RegisterTypes<RoutineHost>();
  RegisterTypes<Collider, BoxCollider, Rigidbody>();
  RegisterTypes<Collider2D, BoxCollider2D, CircleCollider2D, PolygonCollider2D, Rigidbody2D, Joint2D,
                HingeJoint2D, SpringJoint2D>();
  RegisterTypes<Renderer, SpriteRenderer, LineRenderer, ParticleSystem, ParticleRenderer, Camera>();
  RegisterTypes<UiRect, Canvas, CanvasGroup, Graphic, Image, Text, Selectable, Button, Slider, ScrollView,
                PageSnapStrip, PointerEvents, RectMask, VerticalLayoutGroup>();
}

}  // namespace engine
